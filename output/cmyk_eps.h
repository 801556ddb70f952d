#pragma once
// EPS files of a CMYK page written by a writer of our own (cairo writes RGB
// colours only): the page content of cmyk_page.h under a prolog that defines
// its PDF operators in PostScript, setcmykcolor for k, and each glyph as a
// procedure that Do runs.
#include "output/cmyk_page.h"

#include <string>
#include <vector>

namespace ulvetrak_output {

// The EPS file of a page of width x height points showing `content`; its
// bounding box the page, in whole points rounded up and exactly (HiResBoundingBox).
std::string cmyk_eps_file(const std::vector<cmyk_glyphs::definition>& glyphs, const std::string& content, double width,
                          double height);

}  // namespace ulvetrak_output
