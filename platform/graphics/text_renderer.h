#pragma once
// The text engine behind TCanvas: a TFont resolved through fontconfig to a
// FreeType face at the font's pixel size, measured and drawn by one rule
// (hinted glyphs at whole-pixel advances, no kerning). Faces and rendered
// glyphs are cached for the whole process; every call is thread-safe.
#include "platform/graphics/color.h"
#include "platform/graphics/font.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lcl {

class TBitmap;

namespace text {

// A face at one pixel size, owned by the process-wide cache and valid until exit.
class SizedFace;

// The face for the font's name, bold and italic styles and pixel size; a name
// the machine cannot find gives the default sans-serif face. nullptr when the
// machine has no usable font at all.
SizedFace* FaceFor(const TFont& font);

// The height of a line: the face's ascent plus descent in whole pixels.
int LineHeight(const SizedFace& face);

// The sum of the advances of the characters of `text` (UTF-8).
std::int64_t Advance(SizedFace& face, std::string_view text);

// Whether a text of `bytes` bytes whose cell starts at (x, y) can touch a
// bitmap of width x height pixels, cell or ink; answered from the face's
// metrics alone, so far-off text is rejected without looking at a glyph.
bool MayReach(const SizedFace& face, std::int64_t x, std::int64_t y, std::size_t bytes, int width, int height);

// Pixels left <= x < right and top <= y < bottom; empty when either range is.
struct Box {
    std::int64_t left, top, right, bottom;
};

// The box of the glyphs' coverage images of `text` drawn with its cell's
// top-left corner at (0, 0): every pixel that DrawGlyphs may change lies in it.
Box InkBox(SizedFace& face, std::string_view text);

// Blends the glyphs of `text` in `color` into the bitmap, the first pen
// position at x and the baseline one ascent below y, clipped to the bitmap
// and to `clip`. Whether any pixel changed.
bool DrawGlyphs(SizedFace& face, TBitmap& bitmap, int x, int y, std::string_view text, TColor color, const Box& clip);

}  // namespace text
}  // namespace lcl
