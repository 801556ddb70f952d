#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

#include "tests/support/bitmaps.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

namespace {

using lcl::TBitmap;
using lcl::TColor;

constexpr TColor blue = lcl::RGBToColor(0, 0, 255);
constexpr TColor red = lcl::RGBToColor(255, 0, 0);

std::unique_ptr<TBitmap> filled(int width, int height, TColor color) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    lcl::TCanvas& canvas = bitmap->Canvas();
    canvas.Brush.Color = color;
    canvas.FillRect(0, 0, width, height);
    canvas.Brush.Color = lcl::clWhite;
    return bitmap;
}

using test_support::same_pixels;

// The attributes of a font, as a value.
struct font_spec {
    std::string name = "default";
    std::int32_t size = 9;
    lcl::TFontStyles style = 0;
    TColor color = lcl::clBlack;
};

font_spec font_named(std::string name, std::int32_t size = 9, lcl::TFontStyles style = 0) {
    return {std::move(name), size, style, lcl::clBlack};
}

// The drawing of `text` in `font` at (x, y) on a white bitmap.
std::unique_ptr<TBitmap> drawn(const font_spec& font, std::string_view text, int width = 200, int height = 40,
                               int x = 4, int y = 4) {
    auto bitmap = filled(width, height, lcl::clWhite);
    lcl::TFont& canvas_font = bitmap->Canvas().Font;
    canvas_font.Name = font.name;
    canvas_font.Size = font.size;
    canvas_font.Style = font.style;
    canvas_font.Color = font.color;
    bitmap->Canvas().TextOut(x, y, text);
    return bitmap;
}

bool is_grey(TColor c) { return lcl::Red(c) == lcl::Green(c) && lcl::Green(c) == lcl::Blue(c); }

TEST(FontSize, IsPointsAt96DpiClampedToABoundedRange) {
    struct Case {
        std::int32_t size;
        int pixels;
    };
    const Case cases[] = {
        {9, 12},   {10, 13},  {8, 11},       {72, 96},           {0, 12} /* default size */,
        {1, 1},    {-5, 1},   {INT_MIN, 1},  {400, 533},         {401, 533},
        {2000000000, 533},    {INT_MAX, 533},
    };
    for (const Case& c : cases) {
        lcl::TFont font;
        font.Size = c.size;
        EXPECT_EQ(font.PixelsPerEm(), c.pixels) << "Size " << c.size;
    }
}

TEST(TextMeasure, HeightIsThatOfALineWhateverTheText) {
    TBitmap bitmap;
    lcl::TCanvas& canvas = bitmap.Canvas();
    canvas.Font.Size = 9;
    const int line = canvas.TextHeight("M");
    EXPECT_GT(line, canvas.Font.PixelsPerEm());
    EXPECT_LT(line, 2 * canvas.Font.PixelsPerEm());
    for (const char* text : {"", "g", "\xC3\x84", "ULVETRAK", "\xFF"}) EXPECT_EQ(canvas.TextHeight(text), line) << text;
}

TEST(TextMeasure, WidthsAddUpCharacterByCharacterWithoutKerning) {
    struct Case {
        std::string first, second;
    };
    const Case cases[] = {{"ULVE", "TRAK"}, {"A", "V"}, {"T", "o"}, {"Gr\xC3\xBC", "\xC3\x9F" "e"}, {"", "x"}};
    TBitmap bitmap;
    lcl::TCanvas& canvas = bitmap.Canvas();
    for (const Case& c : cases)
        EXPECT_EQ(canvas.TextWidth(c.first + c.second), canvas.TextWidth(c.first) + canvas.TextWidth(c.second))
            << c.first << c.second;
}

TEST(TextMeasure, LargerSizesAreLarger) {
    TBitmap bitmap;
    lcl::TCanvas& canvas = bitmap.Canvas();
    int last_width = 0, last_height = 0;
    for (const int size : {4, 9, 20, 72, 400}) {
        canvas.Font.Size = size;
        EXPECT_GT(canvas.TextWidth("ULVETRAK"), last_width) << size;
        EXPECT_GT(canvas.TextHeight("M"), last_height) << size;
        last_width = canvas.TextWidth("ULVETRAK");
        last_height = canvas.TextHeight("M");
    }
}

TEST(TextOut, BlendsInkOverPaperByCoverageInEachChannel) {
    // Coloured ink on coloured paper with a clear brush: every pixel is the
    // paper moved toward the ink by a coverage of 0, 85, 170 or 255, each
    // channel rounded on its own, and the partial levels occur.
    const TColor paper = lcl::RGBToColor(200, 30, 101), ink = lcl::RGBToColor(7, 240, 60);
    const auto mix = [&](unsigned coverage) {
        const auto channel = [&](std::uint8_t d, std::uint8_t s) {
            return std::uint8_t((d * (255 - coverage) + s * coverage + 127) / 255);
        };
        return lcl::RGBToColor(channel(lcl::Red(paper), lcl::Red(ink)), channel(lcl::Green(paper), lcl::Green(ink)),
                               channel(lcl::Blue(paper), lcl::Blue(ink)));
    };
    auto bitmap = filled(200, 40, paper);
    lcl::TCanvas& canvas = bitmap->Canvas();
    canvas.Brush.Style = lcl::bsClear;
    canvas.Font.Color = ink;
    canvas.Font.Size = 14;
    canvas.TextOut(4, 4, "ULVETRAK 0123456789");
    int counts[4] = {};
    for (int py = 0; py < bitmap->Height(); ++py)
        for (int px = 0; px < bitmap->Width(); ++px) {
            const TColor c = bitmap->pixel(px, py);
            int level = 0;
            while (level < 4 && c != mix(unsigned(level) * 85)) ++level;
            ASSERT_LT(level, 4) << "not a blend of paper and ink: " << std::hex << c << " at " << std::dec << px << "," << py;
            ++counts[level];
        }
    EXPECT_GT(counts[1], 0);
    EXPECT_GT(counts[2], 0);
    EXPECT_GT(counts[3], 40);
}

TEST(TextOut, PaintsTheCellInTheBrushColourAndGlyphsInTheFontColour) {
    // Blue paper, white cell, black ink: inside the cell every pixel is a grey
    // between white and black; outside it the paper is untouched but for the
    // antialiased edge of a glyph in the column just beside the cell.
    auto bitmap = filled(160, 40, blue);
    lcl::TCanvas& canvas = bitmap->Canvas();
    const int x = 10, y = 5;
    const int right = x + canvas.TextWidth("ULVETRAK"), bottom = y + canvas.TextHeight("ULVETRAK");
    canvas.TextOut(x, y, "ULVETRAK");
    int dark = 0, partial = 0;
    for (int py = 0; py < bitmap->Height(); ++py)
        for (int px = 0; px < bitmap->Width(); ++px) {
            const TColor c = bitmap->pixel(px, py);
            const bool in_cell = px >= x && px < right && py >= y && py < bottom;
            const bool beside = (px == x - 1 || px == right) && py >= y && py < bottom;
            if (!in_cell) {
                if (beside)
                    EXPECT_EQ(c & 0x00FFFF, 0u) << "blue darkened by ink: " << px << "," << py;
                else
                    EXPECT_EQ(c, blue) << px << "," << py;
                continue;
            }
            EXPECT_TRUE(is_grey(c)) << px << "," << py;
            if (lcl::Red(c) < 64) ++dark;
            if (lcl::Red(c) >= 64 && lcl::Red(c) < 192) ++partial;
        }
    EXPECT_GT(dark, 40) << "glyphs appear";
    EXPECT_GT(partial, 10) << "edges are antialiased";
}

TEST(TextOut, AClearBrushLeavesTheCellUnpainted) {
    auto bitmap = filled(160, 40, blue);
    lcl::TCanvas& canvas = bitmap->Canvas();
    canvas.Brush.Style = lcl::bsClear;
    canvas.TextOut(10, 5, "ULVETRAK");
    int ink = 0;
    for (int py = 0; py < bitmap->Height(); ++py)
        for (int px = 0; px < bitmap->Width(); ++px) {
            const TColor c = bitmap->pixel(px, py);
            EXPECT_EQ(lcl::Red(c), 0) << "black ink over blue never brightens red";
            EXPECT_EQ(lcl::Red(c), lcl::Green(c));
            if (c != blue) ++ink;
        }
    EXPECT_GT(ink, 40);
}

TEST(TextOut, GlyphsTakeTheFontColour) {
    font_spec font;
    font.color = red;
    const auto bitmap = drawn(font, "ULVETRAK");
    int full = 0;
    for (int py = 0; py < bitmap->Height(); ++py)
        for (int px = 0; px < bitmap->Width(); ++px) {
            const TColor c = bitmap->pixel(px, py);
            EXPECT_EQ(lcl::Red(c), 255) << "red over white keeps red full";
            EXPECT_EQ(lcl::Green(c), lcl::Blue(c));
            if (c == red) ++full;
        }
    EXPECT_GT(full, 20);
}

TEST(TextOut, InkLiesWithinTheMeasuredCell) {
    struct Case {
        const char* text;
        std::int32_t size;
        lcl::TFontStyles style;
    };
    const Case cases[] = {
        {"ULVETRAK", 9, 0},  {"Hello, world", 9, 0}, {"MW", 30, 0},          {"\xC3\x84g", 30, 0},
        {"4901234567894", 9, 0}, {"ULVETRAK", 9, 1 << lcl::fsBold}, {"\xEF\xBF\xBD", 20, 0},
    };
    for (const Case& c : cases) {
        const font_spec font = font_named("default", c.size, c.style);
        const int x = 20, y = 10;
        const auto bitmap = drawn(font, c.text, 600, 120, x, y);
        lcl::TCanvas& canvas = bitmap->Canvas();
        const int right = x + canvas.TextWidth(c.text), bottom = y + canvas.TextHeight(c.text);
        int ink = 0;
        for (int py = 0; py < bitmap->Height(); ++py)
            for (int px = 0; px < bitmap->Width(); ++px) {
                if (bitmap->pixel(px, py) == lcl::clWhite) continue;
                ++ink;
                // A pixel of slack: antialiased edges may touch the next cell.
                EXPECT_TRUE(px >= x - 1 && px <= right && py >= y && py < bottom) << c.text << " " << px << "," << py;
            }
        EXPECT_GT(ink, 0) << c.text;
    }
}

TEST(TextOut, AClippedDrawingIsTheVisiblePartOfTheWhole) {
    // (x, y) of the text on a 60 x 12 bitmap; the same text on a large bitmap at (100, 100) is the reference.
    struct Case {
        int x, y;
    };
    const Case cases[] = {{-7, -5}, {-30, 0}, {40, 3}, {50, -10}, {0, 5}, {-200, 0}, {100, 0}, {0, 30}};
    const char* text = "ULVETRAK";
    const auto whole = drawn(font_spec(), text, 400, 300, 100, 100);
    for (const Case& c : cases) {
        const auto clipped = drawn(font_spec(), text, 60, 12, c.x, c.y);
        for (int py = 0; py < clipped->Height(); ++py)
            for (int px = 0; px < clipped->Width(); ++px)
                ASSERT_EQ(clipped->pixel(px, py), whole->pixel(px - c.x + 100, py - c.y + 100))
                    << "at " << c.x << "," << c.y << " pixel " << px << "," << py;
    }
}

TEST(TextOut, TextFarOutsideTheBitmapTouchesNothing) {
    struct Case {
        int x, y;
        std::int32_t size;
    };
    const Case cases[] = {
        {INT_MAX, 0, 9},       {INT_MIN, 0, 9},           {0, INT_MAX, 9},         {0, INT_MIN, 9},
        {INT_MAX, INT_MAX, 400}, {INT_MIN, INT_MIN, 400}, {INT_MAX - 3, -3, 400}, {-100000, 0, 400},
    };
    const auto blank = filled(50, 50, blue);
    for (const Case& c : cases) {
        auto bitmap = filled(50, 50, blue);
        bitmap->Canvas().Font.Size = c.size;
        bitmap->Canvas().TextOut(c.x, c.y, "ULVETRAK \xE2\x82\xAC");
        EXPECT_TRUE(same_pixels(*bitmap, *blank)) << c.x << "," << c.y;
    }
}

TEST(TextOut, AMultiByteCharacterIsOneGlyphAndBadBytesAreReplacementCharacters) {
    // Each text draws and measures exactly as its equivalent.
    struct Case {
        std::string text, equivalent;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"\xFF", fffd},
        {"A\xC3" "B", "A" + fffd + "B"},
        {"\xE2\x82", fffd},
        {"\xC0\x80", fffd + fffd},
        {"\xED\xA0\x80", fffd + fffd + fffd},
    };
    for (const Case& c : cases) {
        const auto bitmap = drawn(font_spec(), c.text);
        EXPECT_TRUE(same_pixels(*bitmap, *drawn(font_spec(), c.equivalent))) << c.text;
        EXPECT_EQ(bitmap->Canvas().TextWidth(c.text), bitmap->Canvas().TextWidth(c.equivalent)) << c.text;
    }
    TBitmap bitmap;
    lcl::TCanvas& canvas = bitmap.Canvas();
    EXPECT_LT(canvas.TextWidth("\xC3\xBC"), canvas.TextWidth("\xC3") + canvas.TextWidth("\xBC")) << "u umlaut is one glyph";
    EXPECT_FALSE(same_pixels(*drawn(font_spec(), "\xC3\xBC"), *drawn(font_spec(), fffd + fffd)));
}

TEST(TextOut, NulBytesAreCharactersNotTheEndOfTheText) {
    const std::string text("A\0B", 3);
    TBitmap measure;
    const int a_and_nul = measure.Canvas().TextWidth(std::string("A\0", 2));
    const auto bitmap = drawn(font_spec(), text, 200, 40, 0, 4);
    int ink_after_nul = 0;
    for (int py = 0; py < bitmap->Height(); ++py)
        for (int px = a_and_nul; px < bitmap->Width(); ++px) ink_after_nul += bitmap->pixel(px, py) != lcl::clWhite;
    EXPECT_GT(ink_after_nul, 0) << "the B after the NUL is drawn";
}

TEST(Font, ANameTheMachineCannotFindIsTheDefaultSansSerif) {
    const auto reference = drawn(font_named("default"), "ULVETRAK Gr\xC3\xBC\xC3\x9F" "e");
    const std::string names[] = {"No Such Font Anywhere", "", "\xFF\xFE garbage", std::string("Dingbats\0Mono", 13),
                                 std::string("DejaVu Serif\0Mono", 17), "sans-serif", "default"};
    for (const std::string& name : names)
        EXPECT_TRUE(same_pixels(*drawn(font_named(name), "ULVETRAK Gr\xC3\xBC\xC3\x9F" "e"), *reference)) << name;
}

TEST(Font, NamesAndStylesChooseTheFace) {
    // Each font draws differently from the default sans-serif, or (underline, strike-out) not.
    struct Case {
        font_spec font;
        bool differs;
    };
    const Case cases[] = {
        {font_named("DejaVu Serif"), true},
        {font_named("DejaVu Sans Mono"), true},
        {font_named("default", 9, 1 << lcl::fsBold), true},
        {font_named("default", 9, 1 << lcl::fsItalic), true},
        {font_named("default", 9, 1 << lcl::fsUnderline | 1 << lcl::fsStrikeOut), false},
    };
    const auto reference = drawn(font_named("default"), "ULVETRAK");
    for (const Case& c : cases)
        EXPECT_EQ(!same_pixels(*drawn(c.font, "ULVETRAK"), *reference), c.differs) << c.font.name << " " << c.font.style;

    TBitmap bitmap;
    lcl::TCanvas& canvas = bitmap.Canvas();
    canvas.Font.Name = "DejaVu Sans Mono";
    EXPECT_EQ(canvas.TextWidth("iiii"), canvas.TextWidth("MMMM")) << "a fixed-width face";
    canvas.Font.Name = "default";
    const int regular = canvas.TextWidth("ULVETRAK");
    canvas.Font.Style = 1 << lcl::fsBold;
    EXPECT_GT(canvas.TextWidth("ULVETRAK"), regular);
}

TEST(Font, SizesOutsideTheRangeDrawAsTheNearestSizeInsideIt) {
    struct Case {
        std::int32_t size, same_as;
    };
    const Case cases[] = {{0, 9}, {-7, 1}, {INT_MIN, 1}, {401, 400}, {2000000000, 400}, {INT_MAX, 400}};
    for (const Case& c : cases) {
        const auto bitmap = drawn(font_named("default", c.size), "Ag", 800, 700, 0, 0);
        EXPECT_TRUE(same_pixels(*bitmap, *drawn(font_named("default", c.same_as), "Ag", 800, 700, 0, 0))) << c.size;
    }
}

TEST(Font, DrawingIsUnchangedAfterTheGlyphCacheOverflows) {
    // A few thousand glyphs at the largest size exceed the cache's budget, so
    // it is emptied on the way; "Ag" must still draw as before.
    const auto before = drawn(font_named("default", 40), "Ag");
    TBitmap bitmap;
    lcl::TCanvas& canvas = bitmap.Canvas();
    canvas.Font.Size = 400;
    std::string many;
    for (char32_t c = 0x21; c < 0x500; ++c)
        many += c < 0x80 ? std::string(1, char(c)) : std::string{char(0xC0 | c >> 6), char(0x80 | (c & 0x3F))};
    EXPECT_GT(canvas.TextWidth(many), 0);
    EXPECT_TRUE(same_pixels(*drawn(font_named("default", 40), "Ag"), *before));
}

}  // namespace
