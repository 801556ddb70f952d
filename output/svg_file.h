#pragma once
// SVG files of a recorded drawing, written directly: the page in the
// drawing's pixels (the viewBox) with its size in points, the bars as one
// path, and the text as glyph outlines defined once per file and placed with
// <use>, so that the file shows the same glyphs on any machine, fonts or not.
#include "control/drawing.h"

#include <string>

namespace ulvetrak_output {

// The SVG file of the drawing turned onto a page of width x height pixels, a
// pixel 1/dots_per_inch inch; raises std::runtime_error for an empty page.
std::string svg_file(const ulvetraku::drawing& drawing, int width, int height, int dots_per_inch);

}  // namespace ulvetrak_output
