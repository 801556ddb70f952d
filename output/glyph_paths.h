#pragma once
// SVG path data of glyph outlines, made once per glyph and size for the whole
// process and shared by every file that shows the glyph; thread-safe.
#include "platform/graphics/text/text_renderer.h"

#include <memory>
#include <string>

namespace ulvetrak_output {

// Path data units per pixel: the text engine's outlines lie on FreeType's
// grid of 1/64 pixel, so whole numbers of these units hold them exactly.
constexpr int glyph_units_per_pixel = 64;

// The path data of the placed glyph's outline in glyph units from its pen
// position on the baseline, y down; empty for a glyph without an outline.
std::shared_ptr<const std::string> glyph_path_data(const lcl::text::glyph_place& place);

}  // namespace ulvetrak_output
