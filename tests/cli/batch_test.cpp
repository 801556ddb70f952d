#include "cli/command_line.h"
#include "cli/output_template.h"
#include "cli/run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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
        {"100%%-%d.bmp", 3, "100%-3.bmp"},
        {"out/", 1, "out/000001.png"},
        {folder.string(), 1234567, folder.string() + "/1234567.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(output_template(c.text).path_for(c.line), c.path) << c.text;
}

TEST(OutputTemplate, RefusesAnythingButOneIntegerField) {
    for (const std::string text : {"out.png", "%d-%d.png", "%s.png", "%x.png", "%n.png", "%-5d.png", "%.3d.png",
                                   "%100d.png", "trailing%"})
        EXPECT_THROW(output_template{text}, usage_error) << text;
}

struct batch_result {
    int status;
    std::string out, err;
};

batch_result ulvetrak(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = run(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(Batch, WritesOneFilePerLineLfOrCrlfAndCountsLinesWithoutASymbol) {
    const fs::path folder = fs::path(testing::TempDir()) / "ulvetrak-batch";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path codes = folder / "codes.txt";
    std::ofstream(codes, std::ios::binary) << "12\r\n\n34\nlast";
    const batch_result r = ulvetrak({"--kind", "2of5itf", "--batch", codes.string(), "-o", (folder / "%d.png").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* name : {"1.png", "2.png", "3.png", "4.png"}) EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_FALSE(fs::exists(folder / "5.png"));
    EXPECT_NE(r.err.find("4 files written"), std::string::npos) << r.err;
}

TEST(Batch, PatternPrintsOnePatternPerLine) {
    const fs::path codes = fs::path(testing::TempDir()) / "ulvetrak-patterns.txt";
    std::ofstream(codes, std::ios::binary) << "a\r\nb\n\n";
    const batch_result r = ulvetrak({"--batch", codes.string(), "--pattern"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3);
}

TEST(Batch, FailsCleanlyOnAMissingInputOrAnUnwritableFolder) {
    EXPECT_EQ(ulvetrak({"--batch", "/nonexistent/codes.txt", "-o", "/tmp/%d.png"}).status, 1);
    const fs::path codes = fs::path(testing::TempDir()) / "ulvetrak-one.txt";
    std::ofstream(codes) << "1\n";
    const batch_result r = ulvetrak({"--batch", codes.string(), "-o", "/nonexistent/%d.png"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("/nonexistent/1.png"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace ulvetrak_cli
