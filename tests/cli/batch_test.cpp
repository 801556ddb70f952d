#include "cli/command_line.h"
#include "cli/output_template.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/decoders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ulvetrak_cli {
namespace {

namespace fs = std::filesystem;

TEST(OutputTemplate, NamesEachLinesFile) {
    const fs::path folder = fs::path(testing::TempDir()) / "ulvetrak-template";
    fs::create_directories(folder);
    struct Case {
        std::string text;
        long long line;
        std::string path;
    };
    const Case cases[] = {
        {"out/%d.png", 7, "out/7.png"},
        {"out/%05d.png", 42, "out/00042.png"},
        {"out/%5d.png", 42, "out/   42.png"},
        {"out/%010d.png", 42, "out/0000000042.png"},
        {"out/%0010d.png", 42, "out/0000000042.png"},
        {"%099d", 1, std::string(98, '0') + "1"},
        {"%0d.png", 42, "42.png"},
        {"100%%-%d.bmp", 3, "100%-3.bmp"},
        {"out/", 1, "out/000001.png"},
        {folder.string(), 1234567, folder.string() + "/1234567.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(output_template(c.text).path_for(c.line), c.path) << c.text;
}

TEST(OutputTemplate, RefusesAnythingButOneIntegerField) {
    for (const std::string text : {"out.png", "%d-%d.png", "%s.png", "%x.png", "%n.png", "%-5d.png", "%.3d.png",
                                   "%100d.png", "%0100d.png", "trailing%"})
        EXPECT_THROW(output_template{text}, usage_error) << text;
}

using cli_fixture::read_bmp;
using cli_fixture::ulvetrak;

// --as-is: every line gets its file, refused codes included.
TEST(Batch, AsIsWritesOneFilePerLineLfOrCrlf) {
    const fs::path folder = fs::path(testing::TempDir()) / "ulvetrak-batch";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path codes = folder / "codes.txt";
    std::ofstream(codes, std::ios::binary) << "12\r\n\n34\nlast";
    const cli_fixture::result r = ulvetrak({"--as-is", "--kind", "2of5itf", "--batch", codes.string(), "-o", (folder / "%d.png").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* name : {"1.png", "2.png", "3.png", "4.png"}) EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_FALSE(fs::exists(folder / "5.png"));
    EXPECT_NE(r.err.find("4 files written"), std::string::npos) << r.err;
}

TEST(Batch, EveryFileDecodesToItsLine) {
    struct Case {
        std::string kind, zxing_format, input;
        std::vector<std::string> decoded;  // by line; empty: refused, no file
        std::string summary;
    };
    const Case cases[] = {
        {"code128", "Code128", "Hello\r\n\nw\xc3\xb6rld\n42", {"Hello", "", "w\xc3\xb6rld", "42"},
         "3 files written, 1 line refused, 0 lines with warnings"},
        {"jan13", "EAN-13", "490123456789\r\n12\n\n4901234567894", {"4901234567894", "", "", "4901234567894"},
         "2 files written, 2 lines refused, 0 lines with warnings"},
    };
    for (const Case& c : cases) {
        const fs::path folder = fs::path(testing::TempDir()) / ("ulvetrak-decode-" + c.kind);
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(folder / "codes.txt", std::ios::binary) << c.input;
        const cli_fixture::result r = ulvetrak({"--kind", c.kind, "--code-set", "B", "--margin-left", "40", "--margin-right",
                                         "40", "--batch", (folder / "codes.txt").string(), "-o",
                                         (folder / "%d.bmp").string()});
        ASSERT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.summary), std::string::npos) << r.err;
        for (std::size_t line = 1; line <= c.decoded.size(); ++line) {
            const fs::path file = folder / (std::to_string(line) + ".bmp");
            EXPECT_EQ(fs::exists(file), !c.decoded[line - 1].empty()) << c.kind << " line " << line;
            if (c.decoded[line - 1].empty()) continue;
            const auto bitmap = read_bmp(file);
            EXPECT_EQ(test_support::zxing_read(*bitmap, c.zxing_format), c.decoded[line - 1]) << c.kind << " line " << line;
        }
    }
}

// The width (at 16) or height (at 20) a PNG's header gives.
long png_side(const std::string& png, std::size_t at) {
    long side = 0;
    for (std::size_t k = at; k < at + 4 && k < png.size(); ++k) side = side << 8 | long(static_cast<unsigned char>(png[k]));
    return side;
}

// Each line's file is the file one run of the command makes for its code:
// lines of different lengths take pictures of their own size, turned or not.
TEST(Batch, FilesEqualSingleRunsForCodesOfEveryLength) {
    const fs::path folder = fs::path(testing::TempDir()) / "ulvetrak-batch-sizes";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::vector<std::string> lines = {"A", "ABCDEFGHIJ", "1234", "", "ABCDEFGHIJ", "ABCDEFGHIK", "X"};
    std::ofstream list(folder / "codes.txt");
    for (const std::string& line : lines) list << line << '\n';
    list.close();
    const auto read = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const std::string rotate : {"0", "90"}) {
        const cli_fixture::result r = ulvetrak({"--as-is", "--code-set", "B", "--rotate", rotate, "--batch", (folder / "codes.txt").string(),
                                                "-o", (folder / ("r" + rotate + "-%d.png")).string()});
        ASSERT_EQ(r.status, 0) << r.err;
        std::set<long> margins;  // the length along the bars' direction less the modules' columns
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const fs::path single = folder / "single.png";
            ASSERT_EQ(ulvetrak({"--as-is", "--code-set", "B", "--rotate", rotate, "--code", lines[i], "-o", single.string()}).status, 0);
            const std::string file = read(folder / ("r" + rotate + "-" + std::to_string(i + 1) + ".png"));
            EXPECT_EQ(file, read(single)) << "line " << i + 1 << ", turned " << rotate;
            const std::string pattern = ulvetrak({"--as-is", "--code-set", "B", "--code", lines[i], "--pattern"}).out;
            const long modules = long(pattern.size()) - 1;  // without its line end
            margins.insert(png_side(file, rotate == "0" ? 16 : 20) - 2 * modules);
        }
        EXPECT_EQ(margins.size(), 1u) << "turned " << rotate;
    }
}

TEST(Batch, PatternPrintsOnePatternPerLine) {
    const fs::path codes = fs::path(testing::TempDir()) / "ulvetrak-patterns.txt";
    std::ofstream(codes, std::ios::binary) << "a\r\nb\n\n";
    const cli_fixture::result r = ulvetrak({"--as-is", "--batch", codes.string(), "--pattern"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3);
}

TEST(Batch, FailsCleanlyOnAMissingInputOrAnUnwritableFolder) {
    EXPECT_EQ(ulvetrak({"--batch", "/nonexistent/codes.txt", "-o", "/tmp/%d.png"}).status, 1);
    const fs::path codes = fs::path(testing::TempDir()) / "ulvetrak-one.txt";
    std::ofstream(codes) << "1\n";
    const cli_fixture::result r = ulvetrak({"--batch", codes.string(), "-o", "/nonexistent/%d.png"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 1: cannot write '/nonexistent/1.png'"), std::string::npos) << r.err;

    // Many lines: the workers stop at the first file that cannot be written.
    std::ofstream many(codes);
    for (int line = 0; line < 2000; ++line) many << line << '\n';
    many.close();
    const cli_fixture::result all = ulvetrak({"--batch", codes.string(), "-o", "/nonexistent/%d.png"});
    EXPECT_EQ(all.status, 1);
    EXPECT_NE(all.err.find(": cannot write '/nonexistent/"), std::string::npos) << all.err;
}

}  // namespace
}  // namespace ulvetrak_cli
