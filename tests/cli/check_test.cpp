// The command runs the symbol check before it writes: a code the symbol would
// not carry is refused with status 1 and nothing written; --as-is writes what
// the control draws; warnings go to standard error without changing the status.
#include "tests/cli/cli_fixture.h"
#include "tests/support/temporary_folder.h"
#include "control/ulvetraku.h"
#include "platform/graphics/png_codec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace ulvetrak_cli {
namespace {

namespace fs = std::filesystem;
using test_support::fresh_folder;
using cli_fixture::read_file;
using cli_fixture::result;
using cli_fixture::ulvetrak;

const std::string demo_description = DEMO_DESCRIPTION;

TEST(CommandCheck, RefusedCodeWritesNothingAndSaysWhatToChange) {
    const fs::path folder = fresh_folder("ulvetrak-refused");
    struct Case {
        std::vector<std::string> args;
        std::string err;
        bool pattern_refused = true;  // --pattern checks the pattern alone, not the picture
    };
    const Case cases[] = {
        {{"--kind", "ean13", "--code", "4901234567890"},
         "ulvetrak: EAN-13: check digit '0' at position 13; the code's check digit is '4'\n"},
        {{"--kind", "upca", "--code", "012345678900"},
         "ulvetrak: UPC-A: check digit '0' at position 12; the code's check digit is '5'\n"},
        {{"--kind", "code39", "--code", "ab"},
         "ulvetrak: Code 39: 'a' at position 1 is left out: Code 39 holds no lower-case letters; write 'A'\n"
         "ulvetrak: Code 39: 'b' at position 2 is left out: Code 39 holds no lower-case letters; write 'B'\n"},
        {{"--kind", "codabar", "--code", "A1B"},
         "ulvetrak: Codabar: 'A' at position 1 is a start/stop letter and is left out; set start_char or stop_char (a to d) instead\n"
         "ulvetrak: Codabar: 'B' at position 3 is a start/stop letter and is left out; set start_char or stop_char (a to d) instead\n"},
        {{"--code-set", "b"}, "ulvetrak: Code 128: code_set 'b' is not A, B or C, so no symbol is drawn; use A, B or C\n"},
        {{"--code", "HELLO", "--height", "5"}, "ulvetrak: Code 128: the bars have no height", false},
        {{"--form", demo_description, "--kind", "ean8", "--code", "1234"},
         "ulvetrak: EAN-8: the code has 4 characters, too few for a symbol, so none is drawn; give 7 digits"},
    };
    for (const Case& c : cases) {
        for (const std::string output : {"x.png", "-"}) {
            std::vector<std::string> args = c.args;
            const fs::path path = folder / output;
            args.insert(args.end(), {"-o", output == "-" ? output : path.string()});
            const result r = ulvetrak(args);
            EXPECT_EQ(r.status, 1) << c.err;
            EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
            EXPECT_EQ(r.out, "") << c.err;
            EXPECT_FALSE(fs::exists(path)) << c.err;
        }
        std::vector<std::string> args = c.args;
        args.push_back("--pattern");
        const result pattern = ulvetrak(args);
        EXPECT_EQ(pattern.status, c.pattern_refused ? 1 : 0) << c.err;
        EXPECT_EQ(pattern.out.empty(), c.pattern_refused) << c.err;
    }
}

// --as-is: the picture the control draws, byte for byte, the errors shown as warnings.
TEST(CommandCheck, AsIsWritesWhatTheControlDraws) {
    struct Case {
        ulvetraku::bar_kind kind;
        std::string kind_name, code;
    };
    const Case cases[] = {
        {ulvetraku::ul_jan13, "jan13", "4901234567890"},
        {ulvetraku::ul_jan13, "jan13", "ABCDEFGHIJKL"},
        {ulvetraku::ul_code39, "code39", "abc-123"},
        {ulvetraku::ul_codabar, "codabar", "A123456B"},
        {ulvetraku::ul_2of5itf, "itf", "12345"},
    };
    for (const Case& c : cases) {
        const result r = ulvetrak({"--as-is", "--kind", c.kind_name, "--code", c.code, "-o", "-"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.rfind("ulvetrak: warning: ", 0), 0u) << r.err;
        ulvetraku::Ulvetrak control(nullptr);
        control.kind = c.kind;
        control.code = c.code;
        control.draw_barcode();
        control.SetBounds(0, 0, control.cur_x + control.margin_right, 80);
        EXPECT_EQ(r.out, lcl::WritePng(control.Picture().Bitmap())) << c.code;
        const result quiet = ulvetrak({"--as-is", "--quiet", "--kind", c.kind_name, "--code", c.code, "-o", "-"});
        EXPECT_EQ(quiet.status, 0);
        EXPECT_EQ(quiet.err, "");
        EXPECT_EQ(quiet.out, r.out);
    }
}

TEST(CommandCheck, WarningsLeaveTheStatusAndQuietSilencesThem) {
    const std::vector<std::string> args{"--code", "HELLO", "--width", "100", "-o", "-"};
    const result r = ulvetrak(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.rfind("ulvetrak: warning: Code 128: the picture's edge cuts the symbol off", 0), 0u) << r.err;
    EXPECT_FALSE(r.out.empty());
    std::vector<std::string> quiet_args = args;
    quiet_args.push_back("--quiet");
    const result quiet = ulvetrak(quiet_args);
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(quiet.out, r.out);
}

TEST(CommandCheck, CheckOnlyPrintsTheFindingsAndTheScannedDataWithoutDrawing) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
    };
    const Case cases[] = {
        {{"--kind", "ean13", "--code", "490123456789"}, 0, "scanned: '4901234567894'\n"},
        {{"--kind", "code39", "--code", "a-1"}, 1,
         "error: Code 39: 'a' at position 1 is left out: Code 39 holds no lower-case letters; write 'A'\n"
         "scanned: '-1.'\n"},
        {{"--kind", "ean13", "--code", "4901234567890"}, 1,
         "error: EAN-13: check digit '0' at position 13; the code's check digit is '4'\n"
         "scanned: nothing, no scanner reads the symbol\n"},
        {{"--kind", "itf", "--code", "1234"}, 0,
         "warning: Interleaved 2 of 5: many scanners ignore symbols of fewer than 6 digits\nscanned: '1234'\n"},
        {{"--code", "tab\there", "--code-set", "A"}, 0, "scanned: 'tab\\there'\n"},
        {{"--kind", "codabar", "--code", "1"}, 0,
         "warning: Codabar: many scanners ignore symbols of fewer than 2 characters between the start and stop "
         "characters\nscanned: 'A1A'\n"},
        {{"--kind", "codabar", "--code", "12"}, 0, "scanned: 'A12A'\n"},
    };
    const fs::path path = fresh_folder("ulvetrak-check-only") / "x.png";
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--check-only", "-o", path.string()});
        const result r = ulvetrak(args);
        EXPECT_EQ(r.status, c.status) << c.out;
        EXPECT_EQ(r.out, c.out);
        EXPECT_FALSE(fs::exists(path));
    }
}

// A batch mixing good, refused and warned lines: files for all but the
// refused lines, one message a finding, the counts, and status 1.
TEST(CommandCheck, BatchWritesTheGoodLinesAndRefusesTheOthers) {
    const fs::path folder = fresh_folder("ulvetrak-mixed");
    std::ofstream(folder / "codes.txt", std::ios::binary) << "123456\n12345\n1234\n\n12A456\n654321\n";
    const std::vector<std::string> base{"--kind", "interleaved2of5", "--batch", (folder / "codes.txt").string()};
    std::vector<std::string> args = base;
    args.insert(args.end(), {"-o", (folder / "%d.png").string()});
    const result r = ulvetrak(args);
    EXPECT_EQ(r.status, 1);
    const std::vector<bool> written{true, false, true, false, false, true};
    for (std::size_t line = 1; line <= written.size(); ++line)
        EXPECT_EQ(fs::exists(folder / (std::to_string(line) + ".png")), written[line - 1]) << "line " << line;
    EXPECT_EQ(r.err,
              "ulvetrak: line 2: Interleaved 2 of 5: the code has an odd count of characters (5), so the symbol carries "
              "a leading 0 and reads as '012345'; give an even count of digits\n"
              "ulvetrak: line 3: warning: Interleaved 2 of 5: many scanners ignore symbols of fewer than 6 digits\n"
              "ulvetrak: line 4: Interleaved 2 of 5: the code is empty; give digits\n"
              "ulvetrak: line 5: Interleaved 2 of 5: 'A' at position 3 is read as 0; the symbol holds digits only\n"
              "ulvetrak: 3 files written, 3 lines refused, 1 line with warnings\n");

    // --as-is: every line's file, the errors as warnings.
    args = base;
    args.insert(args.end(), {"--as-is", "--quiet", "-o", (folder / "as-is-%d.png").string()});
    const result as_is = ulvetrak(args);
    EXPECT_EQ(as_is.status, 0) << as_is.err;
    for (std::size_t line = 1; line <= written.size(); ++line)
        EXPECT_TRUE(fs::exists(folder / ("as-is-" + std::to_string(line) + ".png"))) << "line " << line;
    EXPECT_EQ(as_is.err, "ulvetrak: 6 files written, 0 lines refused, 4 lines with warnings\n");

    // --pattern: a refused line's pattern is an empty line.
    args = base;
    args.push_back("--pattern");
    const result patterns = ulvetrak(args);
    EXPECT_EQ(patterns.status, 1);
    std::vector<std::string> lines;
    std::istringstream each(patterns.out);
    for (std::string line; std::getline(each, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 6u);
    for (std::size_t line = 1; line <= written.size(); ++line) EXPECT_EQ(lines[line - 1].empty(), !written[line - 1]) << line;
}

TEST(CommandCheck, BatchListsTheFirstTwentyMessagesThenACountInEveryMode) {
    const fs::path folder = fresh_folder("ulvetrak-many-refused");
    std::ofstream codes(folder / "codes.txt", std::ios::binary);
    for (int line = 0; line < 30; ++line) codes << "49012345678" << line % 10 << "0\n";  // check digit 0, mostly wrong
    codes.close();
    struct Case {
        std::vector<std::string> mode;
        std::vector<std::string> last_lines;  // after the 20 messages
    };
    const Case cases[] = {
        {{"-o", (folder / "%d.png").string()},
         {"ulvetrak: 7 more messages", "ulvetrak: 3 files written, 27 lines refused, 0 lines with warnings"}},
        {{"-o", (folder / "all.pdf").string()},
         {"ulvetrak: 7 more messages", "ulvetrak: 3 pages written, 27 lines refused, 0 lines with warnings"}},
        {{"--pattern"}, {"ulvetrak: 7 more messages"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--kind", "ean13", "--batch", (folder / "codes.txt").string()};
        args.insert(args.end(), c.mode.begin(), c.mode.end());
        const result r = ulvetrak(args);
        EXPECT_EQ(r.status, 1) << c.mode[0];
        std::vector<std::string> lines;
        std::istringstream each(r.err);
        for (std::string line; std::getline(each, line);) lines.push_back(line);
        ASSERT_EQ(lines.size(), 20 + c.last_lines.size()) << r.err;
        EXPECT_EQ(lines[0].rfind("ulvetrak: line 1: EAN-13: check digit '0' at position 13", 0), 0u) << lines[0];
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 20, lines.end()), c.last_lines) << c.mode[0];
    }
}

TEST(CommandCheck, UsualKindNamesNameTheSameSymbologies) {
    const std::pair<const char*, const char*> aliases[] = {
        {"ean13", "jan13"},  {"ean8", "jan8"},  {"upca", "upc_a"},           {"upce", "upc_e"},
        {"code39", "ul_code39"}, {"industrial2of5", "2of5std"}, {"2of5", "2of5std"},
        {"itf", "2of5itf"}, {"interleaved2of5", "2of5itf"}, {"codabar", "ul_codabar"}, {"code128", "ul_code128"},
    };
    for (const auto& [alias, name] : aliases) {
        const result by_alias = ulvetrak({"--kind", alias, "--code", "0123456", "--pattern", "--as-is", "--quiet"});
        EXPECT_EQ(by_alias.status, 0) << alias << by_alias.err;
        EXPECT_EQ(by_alias.out, ulvetrak({"--kind", name, "--code", "0123456", "--pattern", "--as-is", "--quiet"}).out) << alias;
    }
}

}  // namespace
}  // namespace ulvetrak_cli
