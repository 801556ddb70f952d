// --cmyk: PDF and EPS files in CMYK colours by the writer of our own, black
// as black ink alone; rendered by Ghostscript and poppler and read by the
// decoders at every turn, one PDF of a batch included.
#include "tests/cli/cli_fixture.h"
#include "tests/support/decoders.h"
#include "tests/support/png_reader.h"

#include "output/cmyk_page.h"
#include "output/vector_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace ulvetrak_cli {
namespace {

namespace fs = std::filesystem;
using cli_fixture::read_file;
using cli_fixture::result;
using cli_fixture::ulvetrak;

class Cmyk : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }
    std::string path(const std::string& name) const { return (folder / name).string(); }
    // A folder of each test's own and process's own: tests run side by side.
    const fs::path folder = fs::path(testing::TempDir()) /
                            ("ulvetrak-cmyk-" + std::to_string(getpid()) + "-" +
                             std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
};

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The file's colour operators: "c m y k k" lines, and any RGB or grey operator of PDF or PostScript.
std::vector<std::string> cmyk_colours(const std::string& file) {
    static const std::regex colour(R"(([0-9.]+ [0-9.]+ [0-9.]+ [0-9.]+) k)");
    std::vector<std::string> found;
    std::istringstream lines(file);
    std::smatch m;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_match(line, m, colour)) found.push_back(m[1]);
    return found;
}
bool has_other_colour_operators(const std::string& file) {
    static const std::regex other(R"((^|\s)(rg|RG|g|G|sc|scn|SC|SCN|cs|CS|setrgbcolor|setgray|sethsbcolor)(\s|$))");
    return std::regex_search(file, other);
}

TEST(CmykOf, GreysAreBlackInkAloneAndOtherColoursTheNaiveConversion) {
    using ulvetrak_output::cmyk;
    struct Case {
        lcl::TColor color;
        cmyk expected;
    };
    const Case cases[] = {
        {lcl::clBlack, {0, 0, 0, 1}},
        {lcl::clWhite, {0, 0, 0, 0}},
        {lcl::RGBToColor(0x80, 0x80, 0x80), {0, 0, 0, 1 - 128 / 255.0}},
        {lcl::RGBToColor(255, 0, 0), {0, 1, 1, 0}},
        {lcl::RGBToColor(0, 0, 128), {1, 1, 0, 1 - 128 / 255.0}},
        {lcl::RGBToColor(0x1a, 0x23, 0x7e), {1 - 26 / 126.0, 1 - 35 / 126.0, 0, 1 - 126 / 255.0}},
    };
    for (const Case& c : cases) {
        const cmyk got = ulvetrak_output::cmyk_of(c.color);
        EXPECT_NEAR(got.c, c.expected.c, 1e-12) << c.color;
        EXPECT_NEAR(got.m, c.expected.m, 1e-12) << c.color;
        EXPECT_NEAR(got.y, c.expected.y, 1e-12) << c.color;
        EXPECT_NEAR(got.k, c.expected.k, 1e-12) << c.color;
    }
}

TEST_F(Cmyk, FilesHoldCmykColoursOnlyAndBlackIsBlackInkAlone) {
    for (const std::string format : {"pdf", "eps"}) {
        const std::string file = path("x." + format);
        ASSERT_EQ(ulvetrak({"--kind", "ean13", "--code", "490123456789", "--cmyk", "-o", file}).status, 0);
        const std::string bytes = read_file(file);
        EXPECT_FALSE(has_other_colour_operators(bytes)) << format;
        // The background, the bars, each text cell and its glyphs.
        const std::vector<std::string> colours = cmyk_colours(bytes);
        ASSERT_FALSE(colours.empty()) << format;
        for (const std::string& c : colours) EXPECT_TRUE(c == "0 0 0 1" || c == "0 0 0 0") << format << " " << c;
        EXPECT_NE(std::find(colours.begin(), colours.end(), "0 0 0 1"), colours.end()) << format;
        if (format == "eps") {
            EXPECT_NE(bytes.find("/k /setcmykcolor load def"), std::string::npos);
        }
        // Colours of one's own: the ink and the paper as the conversion gives them.
        ASSERT_EQ(ulvetrak({"--kind", "ean13", "--code", "490123456789", "--cmyk", "--fg", "#ff0000", "--bg",
                            "#808080", "-o", file})
                      .status,
                  0);
        const std::vector<std::string> own = cmyk_colours(read_file(file));
        EXPECT_NE(std::find(own.begin(), own.end(), "0 1 1 0"), own.end()) << format;
        EXPECT_NE(std::find(own.begin(), own.end(), "0 0 0 0.498039"), own.end()) << format;
    }
}

// Ghostscript renders the page at the picture's resolution: the bars fall on
// the picture's pixels, one pixel for one pixel, above the text band.
TEST_F(Cmyk, GhostscriptPutsTheBarsOnThePicturesPixels) {
    for (const std::string turn : {"0", "90", "180", "270"}) {
        const std::vector<std::string> symbol{"--kind", "ean13", "--code", "490123456789", "--rotate", turn,
                                              "--dpi", "300"};
        ASSERT_EQ(ulvetrak(joined(symbol, {"-o", path("x.png")})).status, 0);
        const auto picture = test_support::read_png_file(path("x.png"));
        for (const std::string format : {"pdf", "eps"}) {
            const std::string file = path("x." + format), png = path("gs.png");
            ASSERT_EQ(ulvetrak(joined(symbol, {"--cmyk", "-o", file})).status, 0);
            ASSERT_EQ(std::system(("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pnggray -r300 -dEPSCrop -sOutputFile=" +
                                   png + " " + file)
                                      .c_str()),
                      0);
            const auto rendered = test_support::read_png_file(png);
            ASSERT_EQ(rendered->Width(), picture->Width()) << format << " " << turn;
            ASSERT_EQ(rendered->Height(), picture->Height()) << format << " " << turn;
            // The bars' rows (columns when turned) above the text band: 60 of the 80 pixels across.
            int differing = 0;
            for (int y = 0; y < picture->Height(); ++y)
                for (int x = 0; x < picture->Width(); ++x) {
                    const int across = turn == "0" ? y : turn == "180" ? picture->Height() - 1 - y
                                       : turn == "90"  ? picture->Width() - 1 - x
                                                       : x;
                    if (across >= 60) continue;
                    differing += (lcl::Red(picture->pixel(x, y)) < 128) != (lcl::Red(rendered->pixel(x, y)) < 128);
                }
            EXPECT_EQ(differing, 0) << format << " " << turn;
        }
    }
}

TEST_F(Cmyk, DecodersReadGhostscriptsAndPopplersRenderingsAtEveryTurn) {
    struct row {
        std::vector<std::string> symbol;
        std::string zbar, zxing, read;
    };
    const row rows[] = {
        {{"--kind", "ean13", "--code", "490123456789", "--fg", "#1a237e"}, "ean13", "EAN-13", "4901234567894"},
        {{"--kind", "code128", "--code", "Hello", "--code-set", "B"}, "code128", "Code128", "Hello"},
        {{"--kind", "qr", "--code", "HELLO 123", "--quiet-zones"}, "qrcode", "QRCode", "HELLO 123"},
        {{"--kind", "dm", "--code", "HELLO 123", "--quiet-zones"}, "", "DataMatrix", "HELLO 123"},
    };
    for (const row& r : rows)
        for (const std::string turn : {"0", "90", "180", "270"})
            for (const std::string format : {"pdf", "eps"}) {
                const std::string file = path("x." + format), png = path("x.png");
                const result made = ulvetrak(joined(r.symbol, {"--cmyk", "--rotate", turn, "--base-size", "3",
                                                               "--dpi", "150", "--quiet", "-o", file}));
                ASSERT_EQ(made.status, 0) << made.err;
                std::vector<std::string> renderers{"gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r300 -dEPSCrop "
                                                   "-sOutputFile=" + png + " " + file};
                if (format == "pdf") renderers.push_back("pdftoppm -r 300 -png -singlefile " + file + " " + path("x"));
                for (const std::string& render : renderers) {
                    ASSERT_EQ(std::system(render.c_str()), 0) << render;
                    const auto framed = test_support::with_border(*test_support::read_png_file(png), 20);
                    const std::string what = r.zxing + " --rotate " + turn + " " + render.substr(0, 2);
                    if (!r.zbar.empty()) {
                        EXPECT_EQ(test_support::zbar_read(*framed, r.zbar), r.read) << what;
                    }
                    EXPECT_EQ(test_support::zxing_read(*framed, r.zxing), r.read) << what;
                }
            }
}

TEST_F(Cmyk, ABatchIntoOnePdfHasAPagePerLineInCmyk) {
    std::ofstream(folder / "codes.txt") << "4901234\n1234567\n9638507\n";
    const std::string pdf = path("labels.pdf");
    const result r =
        ulvetrak({"--batch", (folder / "codes.txt").string(), "--kind", "ean8", "--cmyk", "--quiet", "-o", pdf});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string bytes = read_file(pdf);
    EXPECT_FALSE(has_other_colour_operators(bytes));
    EXPECT_NE(bytes.find("/Count 3"), std::string::npos);
    // Each digit's glyph is defined once for the document, whatever the pages that show it.
    std::size_t glyphs = 0;
    for (std::size_t at = bytes.find("/Subtype /Form"); at != std::string::npos; at = bytes.find("/Subtype /Form", at + 1))
        ++glyphs;
    EXPECT_EQ(glyphs, 10u);
    const std::string codes[] = {"49012347", "12345670", "96385074"};
    for (int page = 1; page <= 3; ++page) {
        const std::string stem = path("page");
        ASSERT_EQ(std::system(("pdftoppm -r 300 -png -singlefile -f " + std::to_string(page) + " -l " +
                               std::to_string(page) + " " + pdf + " " + stem)
                                  .c_str()),
                  0);
        const auto framed = test_support::with_border(*test_support::read_png_file(stem + ".png"), 20);
        EXPECT_EQ(test_support::zbar_read(*framed, "ean8"), codes[page - 1]) << page;
    }
}

TEST_F(Cmyk, RefusedWhereTheFileHoldsRgbOnly) {
    for (const std::string name : {"x.png", "x.bmp", "x.svg", "out/%d.svg"}) {
        std::vector<std::string> args{"--cmyk", "-o", path(name)};
        if (name.find('%') != std::string::npos) args = joined({"--batch", "-"}, args);
        const result r = ulvetrak(args);
        EXPECT_EQ(r.status, 2) << name;
        const std::string first = path(name.find('%') != std::string::npos ? "out/1.svg" : name);
        EXPECT_NE(r.err.find("--cmyk: '" + first + "' holds RGB colours only; write PDF or EPS"),
                  std::string::npos)
            << r.err;
    }
    ulvetraku::drawing one_pixel;
    one_pixel.width = one_pixel.height = 1;
    EXPECT_THROW(ulvetrak_output::vector_file(one_pixel, 1, 1, ulvetrak_output::vector_format::svg, 300,
                                              ulvetrak_output::color_model::cmyk),
                 std::runtime_error);
}

}  // namespace
}  // namespace ulvetrak_cli
