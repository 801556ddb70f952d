// --bwr: dark elements narrower and light ones wider by the reduction, the
// symbol as long; exact in vector files, whole pixels in pictures; read by the
// decoders at every turn.
#include "tests/cli/cli_fixture.h"
#include "tests/support/decoders.h"
#include "tests/support/png_reader.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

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

class BarWidthReduction : public test_support::folder_test {
protected:
    std::string path(const std::string& name) const { return (folder / name).string(); }
};

const std::vector<std::string> ean13{"--kind", "ean13", "--code", "490123456789"};

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Standard error without the GS1 tables' size warnings, which a length on paper brings.
std::string without_table_warnings(const std::string& err) {
    std::istringstream lines(err);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (line.find("GS1 symbol size table") == std::string::npos) kept += line + "\n";
    return kept;
}

// Dark runs [start, end) along row y of a picture.
struct run {
    int start, end;
    bool operator==(const run&) const = default;
};
std::vector<run> dark_runs(const lcl::TBitmap& b, int y) {
    std::vector<run> runs;
    for (int x = 0; x < b.Width(); ++x) {
        const lcl::TColor c = b.pixel(x, y);
        if (lcl::Red(c) >= 128) continue;
        if (!runs.empty() && runs.back().end == x)
            ++runs.back().end;
        else
            runs.push_back({x, x + 1});
    }
    return runs;
}

// The rectangles of the bars' path of an SVG file: left, top, width, height.
struct svg_rect {
    double left, top, width, height;
};
std::vector<svg_rect> svg_bars(const std::string& svg) {
    // The first path is the background, the second the bars.
    const std::size_t first = svg.find("<path d=\"");
    EXPECT_NE(first, std::string::npos);
    const std::size_t end = svg.find('"', first + 9);
    const std::string d = svg.substr(first + 9, end - first - 9);
    static const std::regex rect(R"(M([-0-9.]+) ([-0-9.]+)h([-0-9.]+)v([-0-9.]+)h[-0-9.]+z)");
    std::vector<svg_rect> rects;
    for (auto it = std::sregex_iterator(d.begin(), d.end(), rect); it != std::sregex_iterator(); ++it)
        rects.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    return rects;
}

// The fault the option answers: ink one dot wider than drawn. Ghostscript
// paints every pixel a shape touches, so a bar of 2 dots whose edges fall on
// pixel edges paints 3; reduced by one dot it paints 2 again.
TEST_F(BarWidthReduction, GhostscriptRasterisesAnEpsOfTwoDotModulesThatDecodersReadOnlyWithBwrOneDot) {
    struct row {
        std::vector<std::string> options;
        std::string read;
    };
    const row rows[] = {
        {{}, ""},
        {{"--bwr", "1"}, "4901234567894"},
        {{"--bwr", "0.0847mm"}, "4901234567894"},  // one dot at 300 dpi
    };
    for (const row& r : rows) {
        const std::string eps = path("x.eps"), png = path("x.png");
        const result made = ulvetrak(joined(joined(ean13, {"--base-size", "2", "--dpi", "300", "-o", eps}), r.options));
        ASSERT_EQ(made.status, 0) << made.err;
        ASSERT_EQ(std::system(("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pnggray -r300 -dEPSCrop -sOutputFile=" + png +
                               " " + eps)
                                  .c_str()),
                  0);
        const auto picture = test_support::read_png_file(png);
        const auto framed = test_support::with_border(*picture, 20);
        EXPECT_EQ(test_support::zbar_read(*framed, "ean13"), r.read) << testing::PrintToString(r.options);
        EXPECT_EQ(test_support::zxing_read(*framed, "EAN-13"), r.read) << testing::PrintToString(r.options);
    }
}

TEST_F(BarWidthReduction, SvgBarsAreNarrowerByExactlyTheReductionAndTheSymbolAsLong) {
    const std::string plain_svg = path("plain.svg");
    ASSERT_EQ(ulvetrak(joined(ean13, {"--base-size", "3", "-o", plain_svg})).status, 0);
    const std::vector<svg_rect> plain = svg_bars(read_file(plain_svg));
    ASSERT_EQ(plain.size(), 30u);  // the guards' 2 + 2 + 2 bars and 2 for each of the 12 digits
    struct row {
        std::string bwr, dpi;
        double pixels;
    };
    const row rows[] = {{"1", "300", 1}, {"0.5", "300", 0.5}, {"1.75", "300", 1.75}, {"0.03mm", "300", 0.03 / 25.4 * 300},
                        {"1.2mil", "600", 0.72}};
    for (const row& r : rows) {
        const std::string svg = path("r.svg");
        const result made = ulvetrak(joined(ean13, {"--base-size", "3", "--dpi", r.dpi, "--bwr", r.bwr, "-o", svg}));
        ASSERT_EQ(made.status, 0) << made.err;
        EXPECT_EQ(made.err.find("--bwr"), std::string::npos) << made.err;  // no rounding note for vector files
        const std::vector<svg_rect> reduced = svg_bars(read_file(svg));
        ASSERT_EQ(reduced.size(), plain.size()) << r.bwr;
        for (std::size_t k = 0; k < plain.size(); ++k) {
            EXPECT_NEAR(reduced[k].width, plain[k].width - r.pixels, 2e-6) << r.bwr << " bar " << k;
            EXPECT_NEAR(reduced[k].left, plain[k].left + r.pixels / 2, 2e-6) << r.bwr << " bar " << k;
            EXPECT_EQ(reduced[k].top, plain[k].top);
            EXPECT_EQ(reduced[k].height, plain[k].height);
        }
        // The symbol as long: the first bar's left edge and the last one's right edge each move in by half.
        EXPECT_NEAR(reduced.back().left + reduced.back().width + r.pixels / 2, plain.back().left + plain.back().width, 2e-6);
    }
}

// pdftoppm at four times the resolution: an edge moved by half a dot moves by 2 pixels.
TEST_F(BarWidthReduction, PdfBarsAreNarrowerByExactlyTheReduction) {
    const auto runs_of = [this](const std::vector<std::string>& options) {
        const std::string pdf = path("x.pdf"), stem = path("x");
        const result made = ulvetrak(joined(joined(ean13, {"--base-size", "3", "--dpi", "300", "--no-ocr", "-o", pdf}), options));
        EXPECT_EQ(made.status, 0) << made.err;
        EXPECT_EQ(std::system(("pdftoppm -r 1200 -png -singlefile " + pdf + " " + stem).c_str()), 0);
        const auto picture = test_support::read_png_file(stem + ".png");
        return dark_runs(*picture, picture->Height() / 2);
    };
    const std::vector<run> plain = runs_of({});
    ASSERT_EQ(plain.size(), 30u);
    for (const int dots : {1, 2}) {
        const std::vector<run> reduced = runs_of({"--bwr", std::to_string(dots)});
        ASSERT_EQ(reduced.size(), plain.size()) << dots;
        for (std::size_t k = 0; k < plain.size(); ++k)
            EXPECT_EQ(reduced[k], (run{plain[k].start + 2 * dots, plain[k].end - 2 * dots})) << dots << " bar " << k;
    }
}

// Whole pixels, the nearest, the lower half on the left; a note when that is
// more than 10% off; never a bar under one pixel.
TEST_F(BarWidthReduction, PictureDarkRunsShrinkByTheRoundedPixels) {
    const auto runs_of = [this](const std::vector<std::string>& options, std::string* err) {
        const std::string png = path("x.png");
        const result made = ulvetrak(joined(joined(ean13, {"--base-size", "3", "-o", png}), options));
        EXPECT_EQ(made.status, 0) << made.err;
        if (err) *err = made.err;
        const auto picture = test_support::read_png_file(png);
        return dark_runs(*picture, 10);
    };
    const std::vector<run> plain = runs_of({}, nullptr);
    ASSERT_EQ(plain.size(), 30u);
    struct row {
        std::vector<std::string> bwr;
        int pixels;
        std::string note;
    };
    const row rows[] = {
        {{"--bwr", "1"}, 1, ""},
        {{"--bwr", "2"}, 2, ""},
        {{"--bwr", "1.05"}, 1, ""},
        {{"--bwr", "0.4"}, 0, "ulvetrak: --bwr: 0.40 pixels asked, the picture's bars narrower by 0 pixels (0.000 mm)\n"},
        {{"--bwr", "1.4"}, 1, "ulvetrak: --bwr: 1.40 pixels asked, the picture's bars narrower by 1 pixel (0.085 mm)\n"},
        {{"--bwr", "0.03mm", "--dpi", "600"}, 1,
         "ulvetrak: --bwr: 0.71 pixels at 600 dpi asked, the picture's bars narrower by 1 pixel (0.042 mm)\n"},
        {{"--bwr", "0.03mm", "--dpi", "600", "--quiet"}, 1, ""},
        {{"--bwr", "9"}, 2, ""},  // the module of 3 pixels keeps 1, a wider bar keeps more
    };
    for (const row& r : rows) {
        std::string err;
        const std::vector<run> reduced = runs_of(r.bwr, &err);
        EXPECT_EQ(without_table_warnings(err), r.note) << testing::PrintToString(r.bwr);
        ASSERT_EQ(reduced.size(), plain.size()) << testing::PrintToString(r.bwr);
        for (std::size_t k = 0; k < plain.size(); ++k) {
            const int width = plain[k].end - plain[k].start;
            const int p = r.bwr[1] == "9" ? width - 1 : r.pixels;
            EXPECT_EQ(reduced[k], (run{plain[k].start + p / 2, plain[k].end - (p - p / 2)}))
                << testing::PrintToString(r.bwr) << " bar " << k;
        }
    }
}

TEST_F(BarWidthReduction, DecodersReadEveryCaseAtEveryTurn) {
    struct row {
        std::vector<std::string> symbol;
        std::string zbar, zxing, read;
    };
    const row rows[] = {
        {{"--kind", "ean13", "--code", "490123456789", "--base-size", "6"}, "ean13", "EAN-13", "4901234567894"},
        {{"--kind", "code128", "--code", "Hello", "--code-set", "B", "--base-size", "6"}, "code128", "Code128", "Hello"},
        {{"--kind", "itf14", "--code", "1540014128876", "--base-size", "6", "--bar-height", "40mm"}, "i25", "ITF", "15400141288763"},
        {{"--kind", "qr", "--code", "HELLO 123", "--base-size", "4", "--quiet-zones"}, "qrcode", "QRCode", "HELLO 123"},
        {{"--kind", "dm", "--code", "HELLO 123", "--base-size", "4", "--quiet-zones"}, "", "DataMatrix", "HELLO 123"},
    };
    for (const row& r : rows)
        for (const std::string bwr : {"1", "1.5", "2"})
            for (const std::string turn : {"0", "90", "180", "270"})
                for (const std::string format : {"png", "svg"}) {
                    const std::string file = path("x." + format), png = path("x.png");
                    const result made = ulvetrak(joined(r.symbol, {"--bwr", bwr, "--rotate", turn, "--dpi", "96", "--quiet", "-o", file}));
                    ASSERT_EQ(made.status, 0) << made.err;
                    // At 96 dpi both ways the SVG's page is its viewBox's pixels exactly.
                    if (format == "svg") {
                        ASSERT_EQ(std::system(("rsvg-convert --dpi-x 96 --dpi-y 96 " + file + " -o " + png).c_str()), 0);
                    }
                    const auto framed = test_support::with_border(*test_support::read_png_file(png), 20);
                    const std::string what = r.zxing + " --bwr " + bwr + " --rotate " + turn + " " + format;
                    if (!r.zbar.empty()) {
                        EXPECT_EQ(test_support::zbar_read(*framed, r.zbar), r.read) << what;
                    }
                    EXPECT_EQ(test_support::zxing_read(*framed, r.zxing), r.read) << what;
                }
}

// 2-D: each run of dark modules loses the reduction's halves at its ends,
// and at its top and bottom where the module above or below is light.
TEST_F(BarWidthReduction, MatrixModulesShrinkInBothDirections) {
    const std::vector<std::string> qr{"--kind", "qr", "--code", "HI", "--base-size", "4", "--margin-left", "0", "--margin-top", "0"};
    const std::string svg = path("q.svg");
    ASSERT_EQ(ulvetrak(joined(qr, {"--bwr", "2", "-o", svg})).status, 0);
    const std::vector<svg_rect> rects = svg_bars(read_file(svg));
    ASSERT_FALSE(rects.empty());
    // The finder pattern's top row of 7 modules: one run from x 0 to 28, nothing above, dark below at its ends.
    EXPECT_EQ(rects[0].left, 1);
    EXPECT_EQ(rects[0].top, 1);
    EXPECT_EQ(rects[0].width, 3);   // its first module: left and top move in, dark below
    EXPECT_EQ(rects[0].height, 3);
    EXPECT_EQ(rects[1].left, 4);    // the middle five: light below, so top and bottom move in
    EXPECT_EQ(rects[1].width, 20);
    EXPECT_EQ(rects[1].height, 2);
    const std::string png = path("q.png");
    ASSERT_EQ(ulvetrak(joined(qr, {"--bwr", "2", "-o", png})).status, 0);
    const auto picture = test_support::read_png_file(png);
    // Its second row in pixels (y 1, inside the first module's top): columns 1 to 27.
    EXPECT_EQ(dark_runs(*picture, 1).front(), (run{1, 27}));
    EXPECT_EQ(dark_runs(*picture, 0), std::vector<run>{});
}

}  // namespace
}  // namespace ulvetrak_cli
