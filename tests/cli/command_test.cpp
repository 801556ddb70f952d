#include "tests/cli/cli_fixture.h"
#include "platform/graphics/bmp_codec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace ulvetrak_cli {
namespace {

using cli_fixture::read_file;
using cli_fixture::ulvetrak;
using cli_fixture::result;

// Width and height from a PNG's header chunk.
std::pair<int, int> png_size(const std::string& png) {
    const auto be32 = [&](std::size_t at) {
        return int(std::uint8_t(png.at(at))) << 24 | int(std::uint8_t(png.at(at + 1))) << 16 |
               int(std::uint8_t(png.at(at + 2))) << 8 | int(std::uint8_t(png.at(at + 3)));
    };
    return {be32(16), be32(20)};
}

TEST(Command, RefusesWhatItCannotUnderstandWithStatus2NamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    const Case cases[] = {
        {{"--kind", "foo", "-o", "x.png"}, "--kind"},
        {{"--rotate", "45", "-o", "x.png"}, "--rotate"},
        {{"--base-size", "2x", "-o", "x.png"}, "--base-size"},
        {{"--margin-left", "2147483648", "-o", "x.png"}, "--margin-left"},
        {{"--width", "", "-o", "x.png"}, "--width"},
        {{"--code-set", "AB", "-o", "x.png"}, "--code-set"},
        {{"-o", "x.png", "--code"}, "--code"},
        {{"--frobnicate"}, "--frobnicate"},
        {{"--pattern=yes"}, "--pattern"},
        {{"-o", "x.gif"}, "x.gif"},
        {{}, "-o"},
        // An option the mode would ignore: --pattern writes no file.
        {{"--pattern", "-o", "x.png"}, "leave out -o 'x.png'"},
        {{"--batch", "-", "--pattern", "-o", "x%d.png"}, "leave out -o 'x%d.png'"},
    };
    for (const Case& c : cases) {
        const result r = ulvetrak(c.args);
        EXPECT_EQ(r.status, 2) << c.named;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST(Command, WritesAPngOfTheGivenSize) {
    const std::string path = testing::TempDir() + "ulvetrak-size.png";
    const result r = ulvetrak({"--width", "120", "--height", "304", "--rotate", "90", "--kind", "code128", "-o", path});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out + r.err, "");
    EXPECT_EQ(png_size(read_file(path)), std::make_pair(120, 304));
    std::remove(path.c_str());
}

TEST(Command, DefaultSizeIsTheSymbolsLengthAlongAndEightyAcross) {
    // With no symbol drawn (--as-is: the check refuses it) the length is margin_left + margin_right.
    struct Case {
        std::vector<std::string> args;
        std::pair<int, int> size;
    };
    const Case cases[] = {
        {{"--kind", "ul_code128", "--code-set", "x"}, {20, 80}},
        {{"--code-set", "x", "--margin-right", "30", "--rotate", "deg270"}, {80, 40}},
        {{"--code-set", "x", "--height", "50"}, {20, 50}},
        {{"--code-set", "x", "--margin-left", "-100", "--margin-right", "0"}, {1, 80}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--as-is", "-o", "-"});
        const result r = ulvetrak(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(png_size(r.out), c.size);
    }
}

TEST(Command, WritesBmpByTheExtension) {
    const std::string path = testing::TempDir() + "ulvetrak-out.BMP";
    ASSERT_EQ(ulvetrak({"--as-is", "--width", "7", "--height", "5", "-o", path}).status, 0);
    lcl::TBitmap read;
    lcl::ReadBmp(read_file(path), read);
    EXPECT_EQ(read.Width(), 7);
    EXPECT_EQ(read.Height(), 5);
    std::remove(path.c_str());
}

TEST(Command, FailuresExitWith1AndAMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string said;
    };
    const Case cases[] = {
        {{"-o", "/nonexistent-folder/x.png"}, "/nonexistent-folder/x.png"},
        {{"--width", "100000", "--height", "100000", "-o", "-"}, "100000 x 100000 pixels (--width and --height)"},
        {{"--base-size", "2000000000", "-o", "-"},
         "the symbol is 246000000020 pixels long; a picture holds at most 16777216 pixels on a side (its length "
         "from --base-size"},
        {{"--base-size", "2000000000", "--rotate", "90", "--width", "9", "-o", "-"},
         "the symbol is 246000000020 pixels long"},
        {{"--base-size", "30000000", "--kind", "ean13", "--code", "490123456789", "--check-only"},
         "the symbol is 2850000020 pixels long"},
        {{"--margin-left", "2147483540", "--kind", "ean13", "--code", "490123456789", "-o", "-"},
         "the symbol is 2147483740 pixels long"},
        {{"--width", "0", "-o", "-"}, "cannot write '-': cannot write a PNG of 0 x 80 pixels"},
        {{"--batch", "/", "-o", "x%d.png"}, "--batch: cannot read '/': it is a directory"},
        {{"--batch", "/nonexistent-file", "-o", "x%d.png"}, "--batch: cannot read '/nonexistent-file': No such file"},
    };
    for (const Case& c : cases) {
        const result r = ulvetrak(c.args);
        EXPECT_EQ(r.status, 1) << c.said;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
}

TEST(Command, MessagesStayOnOneLineAndEscapeControlCharacters) {
    // What the user typed is quoted with its control characters escaped, so it cannot break or steer the terminal.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string said;
    };
    const Case cases[] = {
        {{"\n"}, 2, "unknown option '\\n'"},
        {{"--kind", "a\x1b[2Jb", "-o", "x.png"}, 2, "unknown value 'a\\x1b[2Jb'"},
        {{"--width", std::string("1\0", 2), "-o", "x.png"}, 2, "'1\\x00' is not a 32-bit integer"},
        {{"-o", "x\t\x7f.gif"}, 2, "cannot tell the format of 'x\\t\\x7f.gif'"},
        {{"--batch", "-", "-o", "no\rfield.png"}, 2, "--output: 'no\\x0dfield.png' has no integer field"},
        {{"--code-set", "\xc3\xa4", "-o", "x.png"}, 2, "'\xc3\xa4' is not a single character"},
        {{"--form", "/x\x1b[31mred\nline", "-o", "x.png"}, 1, "--form: cannot read '/x\\x1b[31mred\\nline'"},
        {{"--form", DEMO_DESCRIPTION, "--component", "a\x9b\xc2\x9b\xe2\x82\xac", "-o", "x.png"}, 1,
         "no component named 'a\\x9b\\xc2\\x9b\xe2\x82\xac'"},
        {{"-o", "/nonexistent\x1b/x\n.png"}, 1, "cannot write '/nonexistent\\x1b/x\\n.png'"},
        {{"--batch", "/no\nsuch", "-o", "x%d.png"}, 1, "--batch: cannot read '/no\\nsuch'"},
        // A backslash doubled, so that typed escapes do not pass for escaped bytes.
        {{"--kind", "a\\x1b\\"}, 2, "unknown value 'a\\\\x1b\\\\'"},
        // Bidirectional controls, invisible format characters and line separators, which would
        // reorder, hide or break what the message shows: U+202E, U+2066, U+200B, U+FEFF, U+00AD, U+2028.
        {{"--kind", "a\xe2\x80\xae\xe2\x81\xa6" "b"}, 2, "unknown value 'a\\xe2\\x80\\xae\\xe2\\x81\\xa6b'"},
        {{"--kind", "\xe2\x80\x8b\xef\xbb\xbf\xc2\xad"}, 2, "unknown value '\\xe2\\x80\\x8b\\xef\\xbb\\xbf\\xc2\\xad'"},
        {{"--kind", "a\xe2\x80\xa8" "b"}, 2, "unknown value 'a\\xe2\\x80\\xa8b'"},
    };
    for (const Case& c : cases) {
        const result r = ulvetrak(c.args);
        EXPECT_EQ(r.status, c.status) << c.said;
        EXPECT_EQ(r.err, "ulvetrak: " + r.err.substr(10, r.err.find('\n') - 10) + "\n") << "one line: " << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
}

TEST(Command, PatternPrintsOneLineAndAcceptsAnyPropertyValue) {
    const result r = ulvetrak({"--pattern", "--as-is", "--kind", "jan13", "--code", "", "--base-size", "-2147483648",
                               "--start-char", "\x01", "--code-set=C", "--no-ocr", "--font-size", "0"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
}

TEST(Command, HelpAndVersion) {
    EXPECT_NE(ulvetrak({"--help"}).out.find("--output"), std::string::npos);
    EXPECT_EQ(ulvetrak({"--version"}).out.rfind("ulvetrak ", 0), 0u);
}

}  // namespace
}  // namespace ulvetrak_cli
