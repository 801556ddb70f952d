#include "platform/graphics/glyph_drawing.h"

#include "platform/strings/utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace lcl {

namespace {

// The pixel moved toward `color` by coverage / 255 in each channel, rounded
// to nearest: (d * (255 - a) + c * a + 127) / 255. Red and blue go side by
// side in 16-bit lanes, green on its own, and a division by 255 of y below
// 65535 is (y + 1 + (y >> 8)) >> 8. No coverage leaves the pixel as it is,
// full coverage gives the colour itself.
TColor blended(TColor pixel, TColor color, unsigned coverage) {
    const TColor keep = 255 - coverage;
    const TColor red_blue = (pixel & 0xFF00FF) * keep + (color & 0xFF00FF) * coverage + 0x7F007F;
    const TColor green = (pixel >> 8 & 0xFF) * keep + (color >> 8 & 0xFF) * coverage + 0x7F;
    const TColor red_blue_255ths = (red_blue + 0x10001 + (red_blue >> 8 & 0xFF00FF)) >> 8 & 0xFF00FF;
    const TColor green_255ths = (green + 1 + (green >> 8)) >> 8;
    const TColor mixed = red_blue_255ths | green_255ths << 8;
    return coverage == 0 ? pixel : coverage == 255 ? color : mixed;
}

// What a pixel of `paper` becomes under each coverage in `ink`: glyphs lie
// mostly on their cells' paper, whose pixels then take their colour from here.
struct colour_ramp {
    TColor paper = 0, ink = 0;
    bool made = false;
    std::array<TColor, 256> mixed{};
};

// The ramp of the pair, kept per thread while the pair stays the same.
const colour_ramp& ramp_of(TColor paper, TColor ink) {
    thread_local colour_ramp ramp;
    if (!ramp.made || ramp.paper != paper || ramp.ink != ink) {
        ramp = {paper, ink, true, {}};
        for (unsigned coverage = 0; coverage < 256; ++coverage) ramp.mixed[coverage] = blended(paper, ink, coverage);
    }
    return ramp;
}

// Whether any pixel changed. The test for paper is a branch that goes the
// same way nearly always; coverage, which varies unpredictably, takes none.
// Kept out of line: inlined, its loop loses registers to the caller's.
[[gnu::noinline]] bool blit(TBitmap& bitmap, const text::glyph_bitmap& glyph, std::int64_t left, std::int64_t top,
                            TColor color, TColor paper, const TColor* mixed, const text::pixel_box& clip) {
    const std::int64_t col_begin = std::max<std::int64_t>({0, -left, clip.left - left});
    const std::int64_t col_end = std::min<std::int64_t>({glyph.width, bitmap.Width() - left, clip.right - left});
    const std::int64_t row_begin = std::max<std::int64_t>({0, -top, clip.top - top});
    const std::int64_t row_end = std::min<std::int64_t>({glyph.rows, bitmap.Height() - top, clip.bottom - top});
    TColor changed = 0;
    for (std::int64_t row = row_begin; row < row_end; ++row) {
        const std::uint8_t* coverage = glyph.coverage + row * glyph.width;
        TColor* pixels = bitmap.row(int(top + row)) + left;
        for (std::int64_t col = col_begin; col < col_end; ++col) {
            const TColor before = pixels[col];
            const TColor after = before == paper ? mixed[coverage[col]] : blended(before, color, coverage[col]);
            pixels[col] = after;
            changed |= after ^ before;
        }
    }
    return changed != 0;
}

}  // namespace

bool draw_glyphs(text::glyph_hold& glyphs, TBitmap& bitmap, int x, int y, std::string_view text, TColor color,
                 TColor paper, const text::pixel_box& clip) {
    bool changed = false;
    // The table read through a plain pointer, so that the thread's storage is not looked up per pixel.
    const TColor* mixed = ramp_of(paper, color).mixed.data();
    const std::int64_t baseline = std::int64_t(y) + glyphs.ascent();
    // Glyphs whose ink cannot reach left of the clip's right edge or the bitmap's draw nothing.
    const std::int64_t right = std::min<std::int64_t>(clip.right, bitmap.Width()) + glyphs.reach_left();
    std::int64_t pen = x;
    for (std::size_t pos = 0; pos < text.size() && pen < right;) {
        const utf8_char c = utf8_char_at(text, pos);
        const text::glyph_bitmap glyph = glyphs.glyph(c.code_point);
        changed = blit(bitmap, glyph, pen + glyph.left, baseline - glyph.top, color, paper, mixed, clip) || changed;
        pen += glyph.advance;
        pos += c.size;
    }
    return changed;
}

}  // namespace lcl
