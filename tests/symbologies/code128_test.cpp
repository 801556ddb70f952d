#include "control/ulvetraku.h"
#include "symbologies/code128.h"
#include "platform/graphics/png_codec.h"
#include "tests/support/decoders.h"
#include "tests/support/temporary_file.h"
#include "tests/symbologies/code128_rendered.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>

namespace {

using ulvetraku::Ulvetrak;
using namespace std::string_literals;

constexpr int start_a = 103;
constexpr int start_b = 104;
constexpr int start_c = 105;
const std::string stop_pattern = "1100011101011";

std::string encoded(char code_set, const std::string& code) {
    Ulvetrak control(nullptr);
    control.code_set = code_set;
    return control.encode_code128(code);
}

// The values of a pattern string's symbols, start to check, found by matching
// each 11 modules against the table; empty unless the 13-module stop ends it
// and every other symbol is one of the table's.
std::vector<int> symbol_values(const std::string& pattern) {
    if (pattern.size() < 13 || (pattern.size() - 13) % 11 != 0 || !pattern.ends_with(stop_pattern)) return {};
    std::vector<int> values;
    for (std::size_t at = 0; at + 13 < pattern.size(); at += 11) {
        int found = -1;
        for (int value = 0; value < 106; ++value)
            if (ulvetraku::encoders::code128_patterns[std::size_t(value)][3] == pattern.substr(at, 11)) found = value;
        if (found < 0) return {};
        values.push_back(found);
    }
    return values;
}

// The check value of a start value and the data values after it: the start
// once, each data symbol times its position 1, 2, 3, ..., modulo 103.
int check_value(const std::vector<int>& start_and_data) {
    int sum = start_and_data.front();
    for (std::size_t i = 1; i < start_and_data.size(); ++i) sum += start_and_data[i] * int(i);
    return sum % 103;
}

// The bytes a scanner reads from symbol values (start, data, check): changes
// of code set, Shift for the next symbol only, FNC4 adding 128 to the next
// data character, and two FNC4 in a row latching that addition for every
// data character until two more unlatch it (a single FNC4 then takes it back for one).
std::string scanned_text(const std::vector<int>& values) {
    int set = values.front() - start_a;  // 0 A, 1 B, 2 C
    bool shifted = false;
    bool extended = false;
    bool latched = false;
    std::string text;
    for (std::size_t i = 1; i + 1 < values.size(); ++i) {
        const int value = values[i];
        const int in = shifted ? 1 - set : set;
        shifted = false;
        if (in == 2 && value < 100) {
            text += {char('0' + value / 10), char('0' + value % 10)};
        } else if (in != 2 && value < 96) {
            const int ascii = in == 0 && value >= 64 ? value - 64 : value + 32;
            text += char(ascii + (extended != latched ? 128 : 0));
            extended = false;
        } else if (in != 2 && value == 98) {
            shifted = true;
        } else if (in != 2 && value == (in == 0 ? 101 : 100)) {
            latched = extended ? !latched : latched;
            extended = !extended;
        } else if (value == 99 || value == 100 || value == 101) {
            set = value == 99 ? 2 : value == 100 ? 1 : 0;
        } else {
            ADD_FAILURE() << "symbol " << value << " placed in code set " << in;
        }
    }
    return text;
}

std::string printable(const std::string& text) {
    std::string shown;
    for (const unsigned char c : text) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", c);
        shown += c < 32 || c > 126 ? std::string(hex) : std::string(1, char(c));
    }
    return shown;
}

// ---- The symbol table and its look-ups

// Patterns the published standard gives for these values.
struct reference_row {
    int value;
    std::string pattern;
};
const reference_row reference_rows[] = {
    {0, "11011001100"},   {1, "11001101100"},   {12, "10110011100"},  {33, "10100011000"},
    {34, "10001011000"},  {44, "10001101110"},  {56, "11100010110"},  {65, "10010110000"},
    {66, "10010000110"},  {67, "10000101100"},  {90, "11011110110"},  {103, "11010000100"},
    {104, "11010010000"}, {105, "11010011100"}, {106, "1100011101011"},
};

TEST(Code128Table, RowsHoldThePublishedPatterns) {
    for (const auto& row : reference_rows)
        EXPECT_EQ(ulvetraku::encoders::code128_patterns[std::size_t(row.value)][3], row.pattern) << row.value;
}

TEST(Code128Table, EverySymbolIsThreeBarsAndThreeSpacesInElevenModules) {
    for (std::size_t value = 0; value < 106; ++value) {
        const std::string_view pattern = ulvetraku::encoders::code128_patterns[value][3];
        int runs = 1;
        for (std::size_t i = 1; i < pattern.size(); ++i) runs += pattern[i] != pattern[i - 1];
        EXPECT_EQ(pattern.size(), 11u) << value;
        EXPECT_EQ(runs, 6) << value;
        EXPECT_EQ(pattern.front(), '1') << value;
        EXPECT_EQ(pattern.back(), '0') << value;
    }
    std::set<std::string_view> distinct;
    for (const auto& row : ulvetraku::encoders::code128_patterns) distinct.insert(row[3]);
    EXPECT_EQ(distinct.size(), 107u);
}

TEST(Code128Table, DataNamesFollowEachCodeSetsCharacters) {
    for (int value = 0; value < 96; ++value) {
        const auto& row = ulvetraku::encoders::code128_patterns[std::size_t(value)];
        EXPECT_EQ(row[0], std::string(1, char(value < 64 ? value + 32 : value - 64))) << value;
        EXPECT_EQ(row[1], std::string(1, char(value + 32))) << value;
    }
    for (int value = 0; value < 100; ++value) {
        const char pair[] = {char('0' + value / 10), char('0' + value % 10), 0};
        EXPECT_EQ(ulvetraku::encoders::code128_patterns[std::size_t(value)][2], pair) << value;
    }
}

TEST(Code128Table, LookupsFindASymbolByItsWholeNameInOneCodeSet) {
    struct Case {
        int column;
        std::string name;
        int value;
        bool found;
    };
    const Case cases[] = {
        {1, "A", 33, true},
        {0, "A", 33, true},
        {2, "07", 7, true},
        {2, "7", 0, false},  // code set C names only digit pairs
        {0, "a", 0, false},  // code set A holds no lower case
        {1, "a", 65, true},
        {0, "\0"s, 64, true},
        {1, "\0"s, 0, false},
        {1, "\x7f", 95, true},
        {0, "\x7f", 0, false},
        {0, "stop", 106, true},
        {1, "stop", 106, true},
        {2, "stop", 106, true},
        {0, "startA", 103, true},
        {1, "startB", 104, true},
        {2, "startC", 105, true},
        {2, "startA", 103, true},
        {0, "codeA", 0, false},
        {1, "codeA", 101, true},
        {2, "codeA", 101, true},
        {0, "FNC4", 101, true},
        {1, "FNC4", 100, true},
        {2, "FNC3", 0, false},
        {1, " ", 0, true},
        {2, "00", 0, true},
        {1, "\xc3\xa9", 0, false},  // a character above code 127, in two bytes
        {1, "\xe9", 0, false},
        {1, "AB", 0, false},
        {1, "", 0, false},
        {0, "Stop", 0, false},  // names are case-sensitive
        {1, "STARTA", 0, false},
        {1, " A", 0, false},  // and never trimmed
        // Column numbers that name no code set find nothing.
        {3, "stop", 0, false},
        {3, "A", 0, false},
        {-1, "A", 0, false},
        {INT_MAX, "startA", 0, false},
        {INT_MIN, "stop", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " '" + printable(c.name) + "'");
        EXPECT_EQ(ulvetraku::encoders::code128_value(c.column, c.name), c.value);
        const std::string expected = c.found ? std::string(ulvetraku::encoders::code128_patterns[std::size_t(c.value)][3]) : "";
        EXPECT_EQ(ulvetraku::encoders::code128_lookup(c.column, c.name), expected);
    }
}

// ---- The encoder

TEST(Code128Encoder, PublishedExamplesGiveTheirPatternStrings) {
    struct Case {
        char code_set;
        std::string code;
        std::string pattern;
    };
    const Case cases[] = {
        {'B', "", "11010010000" "11001101100" "1100011101011"},
        {'B', "abc",
         "11010010000" "10010110000" "10010000110" "10000101100" "11011110110" "1100011101011"},
        {'C', "123456",
         "11010011100" "10110011100" "10001011000" "11100010110" "10001101110" "1100011101011"},
    };
    for (const auto& c : cases) EXPECT_EQ(encoded(c.code_set, c.code), c.pattern) << c.code_set << " " << c.code;
}

// Codes the selected code set holds throughout: the start, one symbol per
// character or digit pair, the check; never a Shift or a change of code set.
TEST(Code128Encoder, CodeTheSetHoldsIsWrittenInThatSetAlone) {
    struct Case {
        char code_set;
        std::string code;
        std::vector<int> symbols;  // start to check
    };
    const Case cases[] = {
        {'A', "", {start_a, 0}},
        {'C', "", {start_c, 2}},
        {'A', "HELLO", {start_a, 40, 37, 44, 44, 47, 39}},
        {'A', "ABC", {start_a, 33, 34, 35, 0}},
        {'B', "ABC", {start_b, 33, 34, 35, 1}},
        {'C', "1234", {start_c, 12, 34, 82}},
        {'A', "12345678", {start_a, 17, 18, 19, 20, 21, 22, 23, 24, 59}},
        {'A', "\0\x1f_"s, {start_a, 64, 95, 63, 31}},
        {'B', "`~\x7f", {start_b, 64, 94, 95, 23}},
        {'C', "009998", {start_c, 0, 99, 98, 82}},
    };
    for (const auto& c : cases) {
        const std::string pattern = encoded(c.code_set, c.code);
        EXPECT_EQ(symbol_values(pattern), c.symbols) << c.code_set << " '" << printable(c.code) << "'";
        EXPECT_EQ(pattern.size(), 11 * c.symbols.size() + 13);
    }
}

// Any other code: a Shift for a single character of the other of A and B, a
// change of code set for a run, FNC4 before a byte above 127, code set B for
// what code set C cannot hold, the unpaired last digit included.
TEST(Code128Encoder, CodeTheSetDoesNotHoldIsWrittenCompletely) {
    struct Case {
        char code_set;
        std::string code;
        std::vector<int> data;  // between the start of code_set and the check
    };
    const Case cases[] = {
        // A Shift for one character, a change for a run; ties keep the code set.
        {'A', "a", {98, 65}},
        {'A', "AbC", {33, 98, 66, 35}},
        {'A', "aBc", {100, 65, 34, 67}},
        {'A', "abc", {100, 65, 66, 67}},
        {'A', "Xyz1", {56, 100, 89, 90, 17}},
        {'B', "\t", {98, 73}},
        {'B', "a\r\nb", {65, 98, 77, 98, 74, 66}},
        {'B', "a\r\n", {65, 101, 77, 74}},
        // What code set C cannot hold goes through B (A for control characters).
        {'C', "1", {100, 17}},
        {'C', "A1", {100, 33, 17}},
        {'C', "12ab34", {12, 100, 65, 66, 19, 20}},
        {'C', "\r", {101, 77}},
        // A code that needs a Shift or change anyway writes a long digit run in C.
        {'A', "a12345678", {98, 65, 99, 12, 34, 56, 78}},
        // FNC4 before each byte above 127, which stands for its lower seven bits + 128.
        {'A', "\xc1", {101, 33}},
        {'A', "\xe9", {101, 98, 73}},
        {'B', "\xe9", {100, 73}},
        {'B', "\x80", {100, 98, 64}},
        {'B', "caf\xc3\xa9", {67, 65, 70, 100, 35, 100, 9}},
        {'C', "12\xff", {12, 100, 100, 95}},
    };
    for (const auto& c : cases) {
        std::vector<int> symbols{c.code_set == 'A' ? start_a : c.code_set == 'B' ? start_b : start_c};
        symbols.insert(symbols.end(), c.data.begin(), c.data.end());
        symbols.push_back(check_value(symbols));
        EXPECT_EQ(symbol_values(encoded(c.code_set, c.code)), symbols)
            << c.code_set << " '" << printable(c.code) << "'";
    }
}

// The last digit of an odd-length code in code set C goes through code set B.
TEST(Code128Encoder, UnpairedDigitInCodeSetCIsStillEncoded) {
    EXPECT_EQ(symbol_values(encoded('C', "12345")), (std::vector<int>{start_c, 12, 34, 100, 21, 54}));
}

TEST(Code128Encoder, CodeSetOtherThanABCGivesAnEmptyPattern) {
    for (const char code_set : {'a', 'b', 'c', 'D', ' ', '\0', '\x80', '\xff'})
        EXPECT_EQ(encoded(code_set, "123456"), "") << int(code_set);
}

TEST(Code128Encoder, CodeSetOtherThanABCDrawsNothing) {
    Ulvetrak control(nullptr);
    control.code_set = 'b';
    control.display_ocr = false;
    control.SetBounds(0, 0, 200, 40);
    control.draw_barcode();
    const lcl::TBitmap& picture = control.Picture().Bitmap();
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) ASSERT_EQ(picture.pixel(x, y), lcl::clWhite) << x << "," << y;
    EXPECT_EQ(control.cur_x, control.margin_left);
}

// Random byte strings, digits and bytes above 127 among them, in every code
// set: each pattern reads back to its code and carries the standard's check.
TEST(Code128Encoder, EveryByteStringReadsBackFromItsPattern) {
    std::mt19937 random(128);
    const std::string digits = "0123456789";
    for (int round = 0; round < 600; ++round) {
        std::string code(random() % 24, ' ');
        for (char& c : code) c = random() % 3 == 0 ? digits[random() % 10] : char(random() % 256);
        for (const char code_set : {'A', 'B', 'C'}) {
            SCOPED_TRACE(std::string(1, code_set) + " '" + printable(code) + "'");
            const std::string pattern = encoded(code_set, code);
            const std::vector<int> symbols = symbol_values(pattern);
            ASSERT_GE(symbols.size(), 2u);
            EXPECT_EQ(symbols.front(), start_a + (code_set - 'A'));
            EXPECT_EQ(symbols.back(), check_value({symbols.begin(), symbols.end() - 1}));
            EXPECT_EQ(pattern.size(), 11 * symbols.size() + 13);
            EXPECT_EQ(scanned_text(symbols), code);
        }
    }
}

// ---- Real decoders reading rendered controls

using test_support::code128_rendered;

// zbar does not apply FNC4: it reads a byte above 127 as its lower seven bits.
std::string without_fnc4(std::string text) {
    for (char& c : text) c = char(c & 0x7f);
    return text;
}

TEST(Code128Decoders, DefaultControlIsReadAsUlvetrak) {
    Ulvetrak control(nullptr);
    control.draw_barcode();
    control.SetBounds(0, 0, control.cur_x + control.margin_right, 80);
    control.draw_barcode();
    const auto framed = test_support::with_border(control.Picture().Bitmap(), 20);
    EXPECT_EQ(test_support::zbar_read(*framed, "code128"), "ULVETRAK");
    EXPECT_EQ(test_support::zxing_read(*framed, "Code128"), "ULVETRAK");
}

TEST(Code128Decoders, EveryCodeIsReadBackInEveryCodeSet) {
    std::string all_pairs;
    for (int value = 0; value < 100; ++value) all_pairs += {char('0' + value / 10), char('0' + value % 10)};
    struct Case {
        char code_set;
        std::string code;
    };
    const Case cases[] = {
        // Held by the code set.
        {'A', "ULVETRAK"},
        {'A', "HELLO WORLD 0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^_"},
        {'A', "TAB\tCR\rESC\x1b"},
        {'A', "NUL\0IN A"s},
        {'B', "Hello, World! {code} [128] ~`|"},
        {'C', "123456"},
        {'C', all_pairs},
        // Check symbols 100, 101 and 102.
        {'B', "!Q"},
        {'B', " R"},
        {'B', "!R"},
        // Not held by the code set.
        {'A', "hello"},
        {'A', "Mixed Case 42 and lower"},
        {'A', "a12345678x"},
        {'B', "tab\there"},
        {'B', "bell\x07 and unit separator\x1f"},
        {'B', "\x01\x02\x03 abc"},
        {'B', "nul\0in b"s},
        {'C', "12345"},
        {'C', "1"},
        {'C', "AB12cd"},
        {'C', "12ab34567"},
        {'C', "x"},
        // Bytes above 127.
        {'A', "\xe9t\xe9"},
        {'B', "caf\xc3\xa9 na\xc3\xafve"},
        {'B', "\x80\x9f\xa0\xff"},
        {'C', "12\xff" "34"},
        {'A', "\xc1\xe1\x81"},
        // A long code.
        {'B', "The quick brown fox jumps over the lazy dog 1234567890 THE QUICK BROWN FOX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.code_set) + " '" + printable(c.code) + "'");
        const auto bitmap = code128_rendered(c.code_set, c.code);
        EXPECT_EQ(printable(test_support::zxing_read(*bitmap, "Code128")), printable(c.code));
        EXPECT_EQ(printable(test_support::zbar_read(*bitmap, "code128")), printable(without_fnc4(c.code)));
    }
}

// Whether zbarimg finds a Code 128 symbol, told by its exit status: its text
// alone cannot tell an empty symbol from none.
bool zbar_finds_code128(const lcl::TBitmap& bitmap) {
    const test_support::temporary_file file(".png");
    std::ofstream(file.path(), std::ios::binary) << lcl::WritePng(bitmap);
    const std::string command = "zbarimg -q -Sdisable -Scode128.enable " + file.path() + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// ZXing reads no Code 128 symbol without data; zbar reads the empty code.
TEST(Code128Decoders, EmptyCodeIsReadAsEmptyText) {
    for (const char code_set : {'A', 'B', 'C'}) {
        const auto bitmap = code128_rendered(code_set, "");
        EXPECT_TRUE(zbar_finds_code128(*bitmap)) << code_set;
        EXPECT_EQ(test_support::zbar_read(*bitmap, "code128"), "") << code_set;
    }
}

}  // namespace
