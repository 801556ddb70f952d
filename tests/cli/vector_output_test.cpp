#include "tests/cli/cli_fixture.h"
#include "tests/support/png_reader.h"
#include "tests/support/shell.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ulvetrak_cli {
namespace {

namespace fs = std::filesystem;
using cli_fixture::read_file;
using cli_fixture::result;
using cli_fixture::ulvetrak;
using test_support::output_of;

// A grey picture as pdftoppm writes it (binary PGM): width, height, a byte per pixel.
struct grey_picture {
    int width = 0, height = 0;
    std::string pixels;
};

grey_picture read_pgm(const std::string& file) {
    std::istringstream in(file);
    std::string magic;
    int max = 0;
    grey_picture p;
    in >> magic >> p.width >> p.height >> max;
    in.get();
    p.pixels = file.substr(std::size_t(in.tellg()));
    return p;
}

using VectorOutput = test_support::folder_test;

TEST_F(VectorOutput, XDimOf033MmAt600DpiGivesModulesOf033MmRasterisedAt1200Dpi) {
    const std::string pdf = (folder / "x.pdf").string();
    const result r = ulvetrak({"--kind", "code128", "--code-set", "B", "--code", "Hello", "--x-dim", "0.33mm", "--dpi",
                               "600", "--no-ocr", "-o", pdf});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "ulvetrak: --x-dim: 0.330 mm asked, modules of 8 dots at 600 dpi: X-dimension 0.339 mm\n");
    const std::string stem = (folder / "x").string();
    ASSERT_EQ(std::system(("pdftoppm -r 1200 -gray -singlefile " + pdf + " " + stem).c_str()), 0);
    const grey_picture picture = read_pgm(read_file(stem + ".pgm"));
    // The runs of dark and light pixels across the middle of the bars, from the first bar to the last.
    const std::string_view row =
        std::string_view(picture.pixels)
            .substr(std::size_t(picture.height / 2) * std::size_t(picture.width), std::size_t(picture.width));
    std::vector<int> runs;
    bool dark = false;
    for (const char v : row) {
        const bool d = std::uint8_t(v) < 128;
        if (runs.empty() && !d) continue;
        if (runs.empty() || d != dark) runs.push_back(0);
        dark = d;
        ++runs.back();
    }
    if (!dark) runs.pop_back();  // the quiet zone
    ASSERT_FALSE(runs.empty());
    int modules = 0;
    for (const int run : runs) {
        EXPECT_EQ(run % 16, 0) << run;  // whole modules of 16 pixels at 1200 dpi
        modules += run / 16;
    }
    EXPECT_EQ(modules, 11 * 8 + 2);  // start, five characters, check, stop (13 modules)
    const double module_mm = 16 / 1200.0 * 25.4;
    EXPECT_NEAR(module_mm, 0.33, 0.05 * 0.33);
}

TEST_F(VectorOutput, ABatchIntoOnePdfWritesAPagePerAcceptedLine) {
    const std::string pdf = (folder / "labels.pdf").string();
    std::ofstream(folder / "codes.txt") << "4901234\r\n1234567\n12\n4901234\n";
    const result r =
        ulvetrak({"--batch", (folder / "codes.txt").string(), "--kind", "jan8", "--dpi", "150", "-o", pdf});
    EXPECT_EQ(r.status, 1) << "a line was refused";
    EXPECT_NE(r.err.find("ulvetrak: line 3: EAN-8: the code has 2 characters"), std::string::npos) << r.err;
    // At 150 dpi the default picture's bars and margins are under the GS1 table's for EAN-8.
    EXPECT_NE(r.err.find("ulvetrak: 3 pages written, 1 line refused, 3 lines with warnings\n"), std::string::npos) << r.err;
    EXPECT_NE(output_of("pdfinfo " + pdf).find("Pages:           3"), std::string::npos);
    const result as_is = ulvetrak(
        {"--batch", (folder / "codes.txt").string(), "--kind", "jan8", "--dpi", "150", "--as-is", "-o", pdf});
    ASSERT_EQ(as_is.status, 0) << as_is.err;
    const std::string info = output_of("pdfinfo " + pdf);
    EXPECT_NE(info.find("Pages:           4"), std::string::npos) << info;
    EXPECT_NE(info.find("Page size:      "), std::string::npos) << info;
    // Each page is as large as its control: 10 + 67 x 2 + 10 pixels wide at 150 dpi is 73.92 points.
    EXPECT_NE(output_of("pdfinfo -f 1 -l 1 " + pdf).find("73.92 x 38.4 pts"), std::string::npos);
}

TEST_F(VectorOutput, ABatchWritesAVectorFilePerLineByTheTemplate) {
    std::ofstream(folder / "codes.txt") << "ABC\nDEF\n";
    const result r = ulvetrak({"--batch", (folder / "codes.txt").string(), "-o", (folder / "%d.svg").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* name : {"1.svg", "2.svg"}) EXPECT_EQ(read_file(folder / name).find("<svg"), 39u) << name;
}

TEST_F(VectorOutput, ATransparentBackgroundStaysTransparentInSvgAndPdf) {
    struct Case {
        std::string file, command;
    };
    const Case cases[] = {
        {"t.svg", "rsvg-convert -d 72 -p 72 -o %o.png %i"},
        {"t.pdf", "pdftocairo -r 72 -png -transp -singlefile %i %o"},
    };
    for (const Case& c : cases) {
        const std::string in = (folder / c.file).string(), out = (folder / "raster").string();
        const result r = ulvetrak({"--bg", "none", "--fg", "#102080", "--dpi", "72", "-o", in});
        ASSERT_EQ(r.status, 0) << r.err;
        std::string command = c.command;
        command.replace(command.find("%o"), 2, out);
        command.replace(command.find("%i"), 2, in);
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const auto picture = test_support::read_png_file(out + ".png");
        EXPECT_EQ(lcl::opacity(picture->pixel(0, 0)), 0) << c.file;
        EXPECT_EQ(picture->pixel(10, 10), lcl::RGBToColor(0x10, 0x20, 0x80)) << c.file;  // the first bar, opaque
    }
}

TEST_F(VectorOutput, FailuresExitWith1NamingTheFile) {
    struct Case {
        std::vector<std::string> args;
        std::string said;
    };
    const Case cases[] = {
        {{"--width", "0", "-o", (folder / "empty.svg").string()}, "empty.svg': an empty page of 0 x 80 pixels"},
        {{"-o", "/nonexistent-folder/x.eps"}, "/nonexistent-folder/x.eps"},
        {{"--batch", (folder / "codes.txt").string(), "-o", "/nonexistent-folder/labels.pdf"},
         "/nonexistent-folder/labels.pdf"},
        {{"--batch", (folder / "codes.txt").string(), "--height", "0", "--as-is", "-o", (folder / "empty.pdf").string()},
         "line 1: cannot write '" + (folder / "empty.pdf").string() + "': an empty page of"},
    };
    std::ofstream(folder / "codes.txt") << "ABC\n";
    for (const Case& c : cases) {
        const result r = ulvetrak(c.args);
        EXPECT_EQ(r.status, 1) << c.said;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists(folder / "empty.pdf")) << "a failed document leaves no file";
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".ulvetrak-")) << entry.path();
}

}  // namespace
}  // namespace ulvetrak_cli
