// Characters the chosen face lacks, drawn from the face fontconfig sorts first
// for them. The tests run under a font configuration of their own that knows
// two font files, DejaVu Sans (Latin, Greek, Armenian; the default
// sans-serif) and Sawarabi Gothic (Japanese, Cyrillic; no Greek), chosen
// before the first text call of the process, which resolves it once for good.
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const font_files[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/sawarabi-gothic/sawarabi-gothic-medium.ttf",
};

// A folder holding links to the font files and a configuration naming it alone.
bool use_own_fonts() {
    char name[] = "/tmp/ulvetrak-fallback-fonts-XXXXXX";
    if (!mkdtemp(name)) return false;
    const fs::path folder = name;
    for (const char* file : font_files) {
        std::error_code error;
        fs::create_symlink(file, folder / fs::path(file).filename(), error);
        if (error) return false;
    }
    std::ofstream(folder / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" << folder.string()
                                         << "</dir>\n  <cachedir>" << (folder / "cache").string()
                                         << "</cachedir>\n  <alias><family>sans-serif</family><prefer><family>DejaVu "
                                            "Sans</family></prefer></alias>\n</fontconfig>\n";
    return setenv("FONTCONFIG_FILE", (folder / "fonts.conf").c_str(), 1) == 0;
}

const bool own_fonts = use_own_fonts();

constexpr int font_size = 20;
constexpr int pen_x = 4;

std::unique_ptr<lcl::TBitmap> drawn(const std::string& font, const std::string& text) {
    auto bitmap = std::make_unique<lcl::TBitmap>();
    bitmap->SetSize(400, 60);
    lcl::TCanvas& canvas = bitmap->Canvas();
    canvas.Brush.Color = lcl::clWhite;
    canvas.FillRect(0, 0, bitmap->Width(), bitmap->Height());
    canvas.Font.Name = font;
    canvas.Font.Size = font_size;
    canvas.TextOut(pen_x, 4, text);
    return bitmap;
}

int width_of(const std::string& font, const std::string& text) {
    lcl::TBitmap bitmap;
    bitmap.Canvas().Font.Name = font;
    bitmap.Canvas().Font.Size = font_size;
    return bitmap.Canvas().TextWidth(text);
}

// The ink of columns [left, right): its offset from `pen` and its pixels
// inside its tight box, so that two drawings compare whatever their baselines.
struct ink {
    int offset = 0, width = 0, height = 0;
    std::vector<lcl::TColor> pixels;
    bool operator==(const ink&) const = default;
};

ink ink_in(const lcl::TBitmap& bitmap, int left, int right, int pen) {
    int x0 = right, x1 = left, y0 = bitmap.Height(), y1 = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = left; x < right; ++x)
            if (bitmap.pixel(x, y) != lcl::clWhite) {
                x0 = std::min(x0, x), x1 = std::max(x1, x + 1), y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
            }
    ink found;
    if (x0 >= x1) return found;
    found = {x0 - pen, x1 - x0, y1 - y0, {}};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) found.pixels.push_back(bitmap.pixel(x, y));
    return found;
}

// A character of a text and the font that should draw it; "box" where no
// font has it, drawn as the chosen face's missing-glyph box.
struct character {
    std::string text;
    std::string supplier;
};

TEST(FontFallback, EachCharacterIsDrawnByTheFaceThatHasIt) {
    ASSERT_TRUE(own_fonts);
    const std::string box_of_default = "\u0378";  // unassigned: no face has it
    struct Case {
        std::string font;
        std::vector<character> characters;  // separated by spaces in the text
    };
    const Case cases[] = {
        {"default", {{"A", "DejaVu Sans"}, {"表", "Sawarabi Gothic"}, {"示", "Sawarabi Gothic"}, {"b", "DejaVu Sans"}}},
        {"Sawarabi Gothic", {{"Ж", "Sawarabi Gothic"}, {"Ω", "DejaVu Sans"}, {"Ա", "DejaVu Sans"}, {"表", "Sawarabi Gothic"}}},
        {"a family nobody has", {{"x", "DejaVu Sans"}, {"\U0010FFFD", "box"}, {"示", "Sawarabi Gothic"}}},
    };
    for (const Case& c : cases) {
        std::string text;
        for (const character& ch : c.characters) text += (text.empty() ? "" : " ") + ch.text;
        const auto mixed = drawn(c.font, text);
        std::string before;  // the text before the character, its space included
        for (const character& ch : c.characters) {
            SCOPED_TRACE(c.font + ": '" + ch.text + "' in '" + text + "'");
            const int pen = pen_x + width_of(c.font, before);
            const int advance = width_of(c.font, ch.text);
            const bool box = ch.supplier == "box";
            const std::string supplier = box ? c.font : ch.supplier;
            EXPECT_EQ(advance, width_of(supplier, box ? box_of_default : ch.text)) << "measured as the supplier measures it";
            const auto alone = drawn(supplier, box ? box_of_default : ch.text);
            const ink expected = ink_in(*alone, pen_x - 2, pen_x + advance + 2, pen_x);
            EXPECT_FALSE(expected.pixels.empty());
            EXPECT_EQ(ink_in(*mixed, pen - 2, pen + advance + 2, pen), expected);
            before += ch.text + " ";
        }
    }
}

}  // namespace
