#include "tests/cli/cli_fixture.h"
#include "tests/support/decoders.h"
#include "tests/support/png_reader.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace ulvetrak_cli {
namespace {

using cli_fixture::result;
using cli_fixture::ulvetrak;
using test_support::read_png;

constexpr lcl::TColor dark_red = lcl::RGBToColor(0x80, 0x10, 0x20);
constexpr lcl::TColor pale_yellow = lcl::RGBToColor(0xff, 0xf8, 0xd0);

// Whether c lies between a and b in every channel, as a blend of them does.
bool between(lcl::TColor c, lcl::TColor a, lcl::TColor b) {
    const auto within = [](int v, int p, int q) { return v >= std::min(p, q) && v <= std::max(p, q); };
    return within(lcl::Red(c), lcl::Red(a), lcl::Red(b)) && within(lcl::Green(c), lcl::Green(a), lcl::Green(b)) &&
           within(lcl::Blue(c), lcl::Blue(a), lcl::Blue(b));
}

std::unique_ptr<lcl::TBitmap> render(std::vector<std::string> args) {
    args.insert(args.end(), {"-o", "-"});
    const result r = ulvetrak(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return read_png(r.out);
}

TEST(Colours, BarsAndTextInTheForegroundOnTheBackgroundTheEdgesBlended) {
    const auto picture = render({"--kind", "jan13", "--code", "490123456789", "--fg", "#801020", "--bg", "#FFF8D0"});
    std::set<lcl::TColor> seen;
    for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x) {
            const lcl::TColor c = picture->pixel(x, y);
            EXPECT_TRUE(between(c, dark_red, pale_yellow)) << x << "," << y << " " << std::hex << c;
            seen.insert(c);
        }
    EXPECT_TRUE(seen.count(dark_red) && seen.count(pale_yellow));
    EXPECT_GT(seen.size(), 2u);  // the text's edges
    EXPECT_EQ(picture->pixel(0, 0), pale_yellow);
    EXPECT_EQ(test_support::zbar_read(*picture, "ean13"), "4901234567894");
}

TEST(Colours, ATransparentBackgroundLeavesOnlyTheInkOpaque) {
    for (const std::string fg : {"", "#801020"}) {
        std::vector<std::string> args{"--kind", "code128", "--code", "Ab1", "--bg", "none"};
        if (!fg.empty()) args.insert(args.end(), {"--fg", fg});
        const auto picture = render(args);
        const lcl::TColor ink = fg.empty() ? lcl::clBlack : dark_red;
        std::set<int> opacities;
        for (int y = 0; y < picture->Height(); ++y)
            for (int x = 0; x < picture->Width(); ++x) {
                const lcl::TColor c = picture->pixel(x, y);
                opacities.insert(lcl::opacity(c));
                if (lcl::opacity(c) != 0) {
                    EXPECT_EQ(c & 0xFFFFFF, ink) << x << "," << y;
                }
            }
        EXPECT_EQ(lcl::opacity(picture->pixel(0, 0)), 0);
        EXPECT_EQ(lcl::opacity(picture->pixel(10, 10)), 255);  // the first bar
        EXPECT_GT(opacities.size(), 2u) << "the text's edges are partly opaque";
    }
}

// Symbol contrast: the difference of the colours' luminances, at least 20%
// (ISO/IEC 15416's grade D); #e7e7e7 on white gives 20.1%, #e8e8e8 19.3%.
// Whichever colour is darker, every mode of the command warns, and the file is written.
TEST(Colours, TooLittleContrastIsAWarningNamingTheRule) {
    struct Case {
        std::vector<std::string> colours;
        std::string contrast;  // the warning's percentage; empty: no warning
    };
    const Case cases[] = {
        {{"--fg", "#ffffff", "--bg", "#ffffff"}, "#ffffff on #ffffff has a symbol contrast of 0%"},
        {{"--bg", "#000000"}, "#000000 on #000000 has a symbol contrast of 0%"},
        {{"--fg", "#e8e8e8"}, "#e8e8e8 on #ffffff has a symbol contrast of 19%"},
        {{"--fg", "#ffffff", "--bg", "#e8e8e8"}, "#ffffff on #e8e8e8 has a symbol contrast of 19%"},
        {{"--fg", "#e7e7e7"}, ""},
        {{"--fg", "#1a237e", "--bg", "#ffeecc"}, ""},
        {{"--fg", "#ffffff", "--bg", "#000000"}, ""},
        {{"--fg", "#ffffff", "--bg", "none"}, ""},  // what shows through is not known
    };
    const std::string rule =
        " (the difference of their luminances), below the 20% that ISO/IEC 15416 asks of a readable symbol; choose "
        "a darker foreground or a lighter background\n";
    for (const Case& c : cases) {
        std::vector<std::string> args{"--code", "A"};
        args.insert(args.end(), c.colours.begin(), c.colours.end());
        const std::string warning = c.contrast.empty() ? "" : "warning: Code 128: the colour " + c.contrast + rule;
        std::vector<std::string> to_file = args;
        to_file.insert(to_file.end(), {"-o", "-"});
        const result written = ulvetrak(to_file);
        EXPECT_EQ(written.status, 0) << c.colours[1];
        EXPECT_EQ(written.err, warning.empty() ? "" : "ulvetrak: " + warning) << c.colours[1];
        EXPECT_FALSE(written.out.empty());
        args.push_back("--check-only");
        EXPECT_EQ(ulvetrak(args).out, warning + "scanned: 'A'\n") << c.colours[1];
    }
}

TEST(Colours, RefusesWhatIsNotAColourAndTransparencyInOpaqueFormats) {
    const std::vector<std::string> cases[] = {
        {"--fg", "red", "-o", "x.png"},
        {"--fg", "#12345", "-o", "x.png"},
        {"--bg", "#12345g", "-o", "x.png"},
        {"--fg", "none", "-o", "x.png"},
        {"--bg", "none", "-o", "x.bmp"},
        {"--bg", "none", "-o", "x.EPS"},
        {"--bg", "none", "--batch", "-", "-o", "x%d.bmp"},
    };
    for (const auto& args : cases) {
        const result r = ulvetrak(args);
        EXPECT_EQ(r.status, 2) << args[1];
        EXPECT_NE(r.err.find(args[0]), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace ulvetrak_cli
