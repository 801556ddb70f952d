#pragma once
// Text glyphs blended into a bitmap: the images the text engine lays out,
// each pixel moved toward the ink colour by the glyph's coverage.
#include "platform/graphics/bitmap.h"
#include "platform/graphics/color.h"
#include "platform/graphics/text/text_renderer.h"

#include <string_view>

namespace lcl {

// Blends the glyphs of `text` in `color` into the bitmap, the first pen
// position at x and the baseline one ascent below y, clipped to the bitmap
// and to `clip`; the glyphs come from a hold ready for the text. `paper` is
// the colour most pixels under the glyphs hold (the cells' background): those
// blend by a table. Whether any pixel changed.
bool draw_glyphs(text::glyph_hold& glyphs, TBitmap& bitmap, int x, int y, std::string_view text, TColor color,
                 TColor paper, const text::pixel_box& clip);

}  // namespace lcl
