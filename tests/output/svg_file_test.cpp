#include "output/svg_file.h"
#include "output/vector_file.h"
#include "tests/output/renderers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>

namespace ulvetrak_output {
namespace {

using ulvetraku::Ulvetrak;
using namespace ulvetrak_output::test;

// Pixels left <= x < right, top <= y < bottom; empty when left >= right.
struct box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

constexpr std::array turns{ulvetraku::deg0, ulvetraku::deg90, ulvetraku::deg180, ulvetraku::deg270};

// Code 128 in code set B with text, sized to its symbol, at 72 dpi so that a pixel is a point.
void set_up(Ulvetrak& control, const char* code, ulvetraku::deg_kind turn) {
    control.kind = ulvetraku::ul_code128;
    control.code_set = 'B';
    control.code = code;
    control.rotate = turn;
    control.margin_left = control.margin_right = 16;
    control.draw_barcode();
    const int along = control.cur_x + control.margin_right;
    const bool sideways = turn == ulvetraku::deg90 || turn == ulvetraku::deg270;
    control.SetBounds(0, 0, sideways ? 60 : along, sideways ? along : 60);
}

// The picture's box of a box of the working bitmap (w x h pixels), turned as
// the picture is: a quarter turn clockwise takes pixel (x, y) to (h - 1 - y, x).
box on_picture(const box& b, ulvetraku::deg_kind turn, int w, int h) {
    switch (turn) {
        case ulvetraku::deg90:
            return {h - b.bottom, b.left, h - b.top, b.right};
        case ulvetraku::deg180:
            return {w - b.right, h - b.bottom, w - b.left, h - b.top};
        case ulvetraku::deg270:
            return {b.top, w - b.right, b.bottom, w - b.left};
        default:
            return b;
    }
}

// The box of the pixels in `area` (times `scale`) that `dark` picks; empty when there are none.
template <class Dark>
box ink_box(const lcl::TBitmap& bitmap, const box& area, int scale, Dark dark) {
    box ink{bitmap.Width(), bitmap.Height(), 0, 0};
    for (int y = std::max(0, area.top * scale); y < std::min(bitmap.Height(), area.bottom * scale); ++y)
        for (int x = std::max(0, area.left * scale); x < std::min(bitmap.Width(), area.right * scale); ++x)
            if (dark(bitmap.pixel(x, y)))
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                       std::max(ink.bottom, y + 1)};
    return ink;
}

// Each text's cell, as the picture shows it.
std::vector<box> cells_on_picture(const Ulvetrak& control) {
    const ulvetraku::drawing& d = *control.recording;
    std::vector<box> cells;
    for (const ulvetraku::drawing_text& t : d.texts)
        cells.push_back(on_picture({t.x, t.y, t.x + t.advance, t.y + t.line_height}, ulvetraku::deg_kind(d.turn),
                                   d.width, d.height));
    return cells;
}

bool dark(lcl::TColor c) { return lcl::Red(c) < 128; }

TEST(SvgFile, GlyphsStandWhereThePictureHasThemAtEveryTurn) {
    // Rasterised at 8 times the resolution, each glyph's ink lies within a
    // pixel of the picture's, whose glyphs are hinted to whole pixels; the
    // second character of "Zあ" comes from the face that has it (Sawarabi
    // Gothic), not from the text's face.
    constexpr int scale = 8;
    for (const char* code : {"Ab12", "Zあ"}) {
        for (const auto turn : turns) {
            Ulvetrak control(nullptr);
            set_up(control, code, turn);
            const auto drawn = rasterised(vector_picture(control, vector_format::svg, 72), rsvg, 72 * scale);
            const lcl::TBitmap& picture = control.Picture().Bitmap();
            ASSERT_EQ(drawn->Width(), picture.Width() * scale);
            const std::vector<box> cells = cells_on_picture(control);
            ASSERT_EQ(cells.size(), std::string(code) == "Ab12" ? 4u : 2u);
            for (std::size_t k = 0; k < cells.size(); ++k) {
                SCOPED_TRACE(std::string(code) + " turn " + std::to_string(turn) + " character " + std::to_string(k));
                const box expected = ink_box(picture, cells[k], 1, dark);
                const box found = ink_box(*drawn, cells[k], scale, dark);
                ASSERT_LT(expected.left, expected.right);
                EXPECT_NEAR(found.left, expected.left * scale, scale);
                EXPECT_NEAR(found.top, expected.top * scale, scale);
                EXPECT_NEAR(found.right, expected.right * scale, scale);
                EXPECT_NEAR(found.bottom, expected.bottom * scale, scale);
            }
        }
    }
}

TEST(SvgFile, ColoursAreThePicturesPixelForPixel) {
    // Without text every pixel is the picture's: the colours' channels in their places.
    struct Case {
        lcl::TColor ink, paper;
        ulvetraku::deg_kind turn;
    };
    const Case cases[] = {
        {lcl::RGBToColor(0x1a, 0x23, 0x7e), lcl::RGBToColor(0xff, 0xe0, 0xb2), ulvetraku::deg0},
        {lcl::RGBToColor(0x1a, 0x23, 0x7e), lcl::RGBToColor(0xff, 0xe0, 0xb2), ulvetraku::deg270},
    };
    for (const Case& c : cases) {
        Ulvetrak control(nullptr);
        control.display_ocr = false;
        control.foreground = c.ink;
        control.background = c.paper;
        set_up(control, "Colour", c.turn);
        const auto drawn = rasterised(vector_picture(control, vector_format::svg, 72), rsvg, 72);
        const lcl::TBitmap& picture = control.Picture().Bitmap();
        SCOPED_TRACE("turn " + std::to_string(c.turn));
        ASSERT_EQ(drawn->Width(), picture.Width());
        ASSERT_EQ(drawn->Height(), picture.Height());
        int differing = 0;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) differing += drawn->pixel(x, y) != picture.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

TEST(SvgFile, ATurnOutsideTheEnumerationShowsTheBackgroundAlone) {
    Ulvetrak control(nullptr);
    control.background = lcl::RGBToColor(0xff, 0xe0, 0xb2);
    set_up(control, "Turn", ulvetraku::deg_kind(7));
    const auto drawn = rasterised(vector_picture(control, vector_format::svg, 72), rsvg, 72);
    int other = 0;
    for (int y = 0; y < drawn->Height(); ++y)
        for (int x = 0; x < drawn->Width(); ++x) other += drawn->pixel(x, y) != control.background;
    EXPECT_EQ(other, 0);
}

TEST(SvgFile, TextTakesItsColourOnTheBackgroundInItsCells) {
    // The text in the foreground when it is set, else in the font's colour
    // beside black bars; each cell holds that colour, the background and
    // blends of the two alone.
    struct Case {
        std::optional<lcl::TColor> foreground;
        lcl::TColor font, paper, text;
    };
    const lcl::TColor navy = lcl::RGBToColor(0x1a, 0x23, 0x7e), cream = lcl::RGBToColor(0xff, 0xe0, 0xb2);
    const lcl::TColor red = lcl::RGBToColor(0xd0, 0x10, 0x20);
    const Case cases[] = {{navy, lcl::clBlack, cream, navy}, {std::nullopt, red, lcl::clWhite, red}};
    for (const Case& c : cases) {
        Ulvetrak control(nullptr);
        control.foreground = c.foreground;
        control.ocr_font().Color = c.font;
        control.background = c.paper;
        set_up(control, "HI", ulvetraku::deg0);
        constexpr int scale = 4;
        const auto drawn = rasterised(vector_picture(control, vector_format::svg, 72), rsvg, 72 * scale);
        const auto between = [](std::uint8_t v, std::uint8_t a, std::uint8_t b) {
            return v + 1 >= std::min(a, b) && v <= std::max(a, b) + 1;
        };
        for (const box& cell : cells_on_picture(control)) {
            int text = 0, paper = 0, other = 0;
            for (int y = cell.top * scale; y < cell.bottom * scale; ++y)
                for (int x = cell.left * scale; x < cell.right * scale; ++x) {
                    const lcl::TColor p = drawn->pixel(x, y);
                    text += p == c.text;
                    paper += p == c.paper;
                    other += !(between(lcl::Red(p), lcl::Red(c.text), lcl::Red(c.paper)) &&
                               between(lcl::Green(p), lcl::Green(c.text), lcl::Green(c.paper)) &&
                               between(lcl::Blue(p), lcl::Blue(c.text), lcl::Blue(c.paper)));
                }
            EXPECT_GT(text, 0);
            EXPECT_GT(paper, 0);
            EXPECT_EQ(other, 0);
        }
    }
}

TEST(SvgFile, ATransparentBackgroundLeavesTheTextsCellsClear) {
    // Pixels of the cells away from the glyphs' edges stay fully transparent
    // (at 4 times the resolution, each of their 16 pixels); the glyphs' stems are opaque.
    Ulvetrak control(nullptr);
    control.transparent_background = true;
    set_up(control, "HI", ulvetraku::deg0);
    constexpr int scale = 4;
    const auto drawn = rasterised(vector_picture(control, vector_format::svg, 72), rsvg, 72 * scale);
    const lcl::TBitmap& picture = control.Picture().Bitmap();
    const auto clear_around = [&picture](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (lcl::opacity(picture.pixel(std::clamp(x + dx, 0, picture.Width() - 1),
                                               std::clamp(y + dy, 0, picture.Height() - 1))) != 0)
                    return false;
        return true;
    };
    int clear = 0, opaque = 0;
    for (const box& cell : cells_on_picture(control))
        for (int y = cell.top * scale; y < cell.bottom * scale; ++y)
            for (int x = cell.left * scale; x < cell.right * scale; ++x) {
                if (clear_around(x / scale, y / scale)) {
                    ++clear;
                    EXPECT_EQ(lcl::opacity(drawn->pixel(x, y)), 0) << x << "," << y;
                }
                opaque += lcl::opacity(drawn->pixel(x, y)) == 255;
            }
    EXPECT_GT(clear, 0);
    EXPECT_GT(opaque, 0);
}

TEST(SvgFile, AGlyphShownTwiceIsDefinedOnce) {
    // "AA B1A": the glyphs of A, B and 1 defined once each and used five
    // times; the space has no outline and is neither.
    Ulvetrak control(nullptr);
    set_up(control, "AA B1A", ulvetraku::deg0);
    const std::string svg = vector_picture(control, vector_format::svg, 72);
    std::set<std::string> defined, used;
    int definitions = 0, uses = 0;
    const std::regex definition("<path id=\"(g[0-9]+)\""), use("xlink:href=\"#(g[0-9]+)\"");
    for (std::sregex_iterator m(svg.begin(), svg.end(), definition), end; m != end; ++m, ++definitions)
        defined.insert((*m)[1]);
    for (std::sregex_iterator m(svg.begin(), svg.end(), use), end; m != end; ++m, ++uses) used.insert((*m)[1]);
    EXPECT_EQ(definitions, 3);
    EXPECT_EQ(defined.size(), 3u);
    EXPECT_EQ(uses, 5);
    EXPECT_EQ(used, defined);
}

}  // namespace
}  // namespace ulvetrak_output
