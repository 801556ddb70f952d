#include "platform/graphics/canvas.h"
#include "platform/strings/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lcl {
namespace {

constexpr TColor red = RGBToColor(255, 0, 0);
constexpr TColor teal = RGBToColor(0, 128, 128);

// The characters of a text as separate texts.
std::vector<std::string> characters_of(const std::string& text) {
    std::vector<std::string> characters;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t size = utf8_char_at(text, pos).size;
        characters.push_back(text.substr(pos, size));
        pos += size;
    }
    return characters;
}

struct Font {
    const char* name;
    int size;
    TFontStyles style;
};

// Faces whose ink stays in its cells and faces whose ink leaves them (italic, large).
const Font fonts[] = {
    {"default", 9, 0},
    {"DejaVu Sans Mono", 14, 1 << fsItalic},
    {"DejaVu Serif", 40, 1 << fsBold | 1 << fsItalic},
};

// Characters of every kind: plain, overhanging, combining, wide, invalid, NUL, and texts of several characters.
const std::vector<std::string> texts[] = {
    characters_of("ULVETRAK"),
    characters_of("fj_fj_f"),
    characters_of("a\xcc\x81" "a\xcc\x81" "e\xcc\x81\xcc\x81"),
    characters_of("\xe6\x97\xa5\xe6\x9c\xac W\xff\xc3("),
    {std::string("\0", 1), "AB", "", "j", "Wj", "_"},
};

// A background the cells show against: black with a teal square.
void paint_background(TBitmap& bitmap) {
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = clBlack;
    canvas.FillRect(0, 0, bitmap.Width(), bitmap.Height());
    canvas.Brush.Color = teal;
    canvas.FillRect(20, 10, 60, 40);
}

void set_up(TCanvas& canvas, const Font& font, TBrushStyle brush) {
    canvas.Font.Name = font.name;
    canvas.Font.Size = font.size;
    canvas.Font.Style = font.style;
    canvas.Font.Color = red;
    canvas.Brush.Color = clWhite;
    canvas.Brush.Style = brush;
}

std::string first_difference(const TBitmap& actual, const TBitmap& expected) {
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y)) return std::to_string(x) + "," + std::to_string(y);
    return "";
}

TEST(TextRow, DrawsExactlyWhatOneTextOutPerTextDraws) {
    // Steps from cells running left through piled up to spread out; rows from above the bitmap to below it.
    const int steps[] = {-13, -5, -1, 0, 1, 2, 3, 7, 19};
    const int rows[] = {-30, -8, 0, 17, 50};
    const int starts[] = {-25, 4, 70};
    for (const Font& font : fonts)
        for (const auto& characters : texts)
            for (const TBrushStyle brush : {bsSolid, bsClear})
                for (const int step : steps)
                    for (const int y : rows)
                        for (const int start : starts) {
                            TBitmap expected, actual;
                            for (TBitmap* b : {&expected, &actual}) {
                                b->SetSize(96, 60);
                                paint_background(*b);
                                set_up(b->Canvas(), font, brush);
                            }
                            std::vector<text_cell> cells;
                            for (std::size_t i = 0; i < characters.size(); ++i) {
                                const int x = start + int(i) * step;
                                cells.push_back({x, characters[i]});
                                expected.Canvas().TextOut(x, y, characters[i]);
                            }
                            actual.Canvas().text_row(y, cells);
                            ASSERT_EQ(first_difference(actual, expected), "")
                                << font.name << " " << font.size << ", brush " << brush << ", step " << step
                                << ", y " << y << ", start " << start << ", first text " << characters[0];
                        }
}

TEST(TextRow, PiledCharactersMatchEachOtherDrawnOneByOne) {
    // Many characters on one cell, the case that repeats the same drawing: the
    // ink that leaves the cells accumulates exactly as with TextOut.
    for (const Font& font : fonts) {
        for (const std::string& pile : {std::string("fj_"), std::string("a\xcc\x81"), std::string("A")}) {
            std::string text;
            for (int i = 0; i < 300; ++i) text += pile;
            const std::vector<std::string> characters = characters_of(text);
            TBitmap expected, actual;
            for (TBitmap* b : {&expected, &actual}) {
                b->SetSize(120, 80);
                paint_background(*b);
                set_up(b->Canvas(), font, bsSolid);
            }
            std::vector<text_cell> cells;
            for (const std::string& c : characters) {
                cells.push_back({40, c});
                expected.Canvas().TextOut(40, 12, c);
            }
            actual.Canvas().text_row(12, cells);
            EXPECT_EQ(first_difference(actual, expected), "") << font.name << ", pile of " << pile;
        }
    }
}

TEST(TextRow, AChangeHandlerMayDrawText) {
    // The handler's canvas looks its face up first, which takes the glyph
    // cache alone: the drawing must have let the cache go before it reports
    // the change, or its own thread still holds it (a deadlock).
    TBitmap bitmap, other;
    bitmap.SetSize(60, 30);
    other.SetSize(60, 30);
    set_up(bitmap.Canvas(), fonts[0], bsSolid);
    int changes = 0;
    bitmap.OnChange = [&] {
        set_up(other.Canvas(), {"DejaVu Serif", 10 + changes, 0}, bsSolid);
        other.Canvas().TextOut(0, 0, "Q" + std::to_string(++changes));
    };
    const text_cell cells[] = {{0, "A"}, {10, "B"}};
    bitmap.Canvas().text_row(5, cells);
    EXPECT_EQ(changes, 1);
    bitmap.Canvas().TextOut(0, 5, "C");
    EXPECT_GT(changes, 1);
}

}  // namespace
}  // namespace lcl
