// The pattern strings of Code 39, Standard 2 of 5, Interleaved 2 of 5 and Codabar.
#include "control/ulvetraku.h"
#include "symbologies/wide_narrow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using ulvetraku::Ulvetrak;

// The Code 39 patterns of the characters of `text`, one after the other.
std::string code39_of(std::string_view text) {
    // A character without a row adds nothing, because the lookup returns an empty pattern; the
    // expected strings below rely on this to stand for the encoder's skipping.
    std::string result;
    for (const char c : text) result += ulvetraku::encoders::code39_lookup(std::string(1, c));
    return result;
}

// This is the Codabar counterpart, whose start and stop letters are the lower-case rows of the
// table.
std::string codabar_of(std::string_view text) {
    std::string result;
    for (const char c : text) result += ulvetraku::encoders::codabar_lookup(std::string(1, c));
    return result;
}

// The row index is the character's check value: 0-9 for digits, 10-35 for letters, 36-42 for "-.
// $/+%" and 43 for "*".
TEST(Code39Table, RowsAreTheCharactersInCheckValueOrder) {
    const std::string_view characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
    ASSERT_EQ(ulvetraku::encoders::code39_patterns.size(), characters.size());
    for (std::size_t row = 0; row < characters.size(); ++row)
        EXPECT_EQ(ulvetraku::encoders::code39_patterns[row].character, characters.substr(row, 1)) << "row " << row;
}

// Each pattern has nine elements with exactly three wide ones, and none repeats, since the set
// insertion fails on a duplicate.
TEST(Code39Table, EveryPatternIsNineElementsThreeWideAndUnique) {
    std::set<std::string_view> seen;
    for (const auto& row : ulvetraku::encoders::code39_patterns) {
        EXPECT_EQ(row.pattern.size(), 9u) << row.character;
        EXPECT_EQ(std::count(row.pattern.begin(), row.pattern.end(), '1'), 3) << row.character;
        EXPECT_TRUE(seen.insert(row.pattern).second) << row.character;
    }
}

// Lower case, two characters, an empty string and a NUL byte all find no pattern; none of them is
// matched by prefix or by case.
TEST(Code39Table, LookupComparesTheWholeTextExactly) {
    struct Case {
        std::string text;
        std::string pattern;
    };
    const Case cases[] = {
        {"0", "000110100"}, {"1", "100100001"}, {"A", "100001001"}, {"X", "010010001"}, {"*", "010010100"},
        {" ", "011000100"}, {"%", "000101010"}, {"a", ""},          {"AB", ""},         {"", ""},
        {std::string(1, '\0'), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ulvetraku::encoders::code39_lookup(c.text), c.pattern) << c.text;
}

TEST(Code39Check, IsTheModulo43SumOfTheCharactersWithRows) {
    struct Case {
        std::string code;
        std::string check_character;
    };
    const Case cases[] = {
        {"ABC", "X"},  // 10 + 11 + 12 = 33
        {"", "0"},
        {"CODE-39", "P"},  // 12 + 24 + 13 + 14 + 36 + 3 + 9 = 111 = 2 * 43 + 25
        {"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%", "0"},  // 0 + 1 + ... + 42 = 21 * 43
        {"A*", "A"},          // "*" counts 43 and changes nothing
        {"abc", "0"},         // characters without a row add nothing
        {"A\xc3\xa9!B", "L"},  // 10 + 11
    };
    // The row indices are summed modulo 43 and the result is turned into that row's pattern, which
    // is why the expected side goes through code39_of. For example, "0123456789" sums to 45,
    // remainder 2, the trailing 2 the decoders report.
    for (const Case& c : cases) EXPECT_EQ(ulvetraku::encoders::code39_check(c.code), code39_of(c.check_character)) << c.code;
}

// The symbol is "*", then each character that has a row, then the check character when
// add_check_degit is set, then "*". Rowless characters are left out of both the symbol and the
// sum, so "abc" with a check gives "*0*".
TEST(Code39Encoder, FramesTheCharactersWithRowsAndTheCheckCharacterInStars) {
    struct Case {
        std::string code;
        bool add_check;
        std::string characters;  // of the symbol, start and stop included
    };
    const Case cases[] = {
        {"ABC", true, "*ABCX*"},
        {"ABC", false, "*ABC*"},
        {"", false, "**"},
        {"", true, "*0*"},
        {"abc", false, "**"},
        {"abc", true, "*0*"},
        {"A*", true, "*A*A*"},
        {"Ab-1", true, "*A-14*"},  // 10 + 36 + 1 = 47, check 4
        {std::string("1\0 2", 4), false, "*1 2*"},
        {"\xff\x80", false, "**"},
    };
    for (const Case& c : cases) {
        Ulvetrak control(nullptr);
        control.add_check_degit = c.add_check;
        const std::string pattern = control.encode_code39(c.code);
        EXPECT_EQ(pattern, code39_of(c.characters)) << c.code << " check " << c.add_check;
        // Each character has nine elements and nothing is placed between them; the gap between
        // Code 39 characters is added by the painter.
        EXPECT_EQ(pattern.size(), 9 * c.characters.size()) << c.code;
    }
}

TEST(Code39Encoder, AbcWithCheckIsTheseFiftyFourElements) {
    Ulvetrak control(nullptr);
    EXPECT_EQ(control.encode_code39("ABC"),
              "010010100"
              "100001001"
              "001001001"
              "101001000"
              "010010001"
              "010010100");
}

TEST(TwoOfFiveTable, TheTwoWideElementsWeighUpToTheDigit) {
    // These are the weights of the five elements in order. Digit 0's two wide elements carry 7 and
    // 4, hence its sum of 11.
    const int weights[] = {1, 2, 4, 7, 0};
    for (int digit = 0; digit < 10; ++digit) {
        const std::string_view pattern = ulvetraku::encoders::two_of_five_patterns[std::size_t(digit)];
        ASSERT_EQ(pattern.size(), 5u);
        EXPECT_EQ(std::count(pattern.begin(), pattern.end(), '1'), 2) << digit;
        int sum = 0;
        for (std::size_t i = 0; i < 5; ++i) sum += pattern[i] == '1' ? weights[i] : 0;
        EXPECT_EQ(sum, digit == 0 ? 11 : digit) << digit;
    }
}

TEST(Standard2of5Encoder, PutsFiveBarsPerDigitBetweenStartAndStop) {
    struct Case {
        std::string code;
        std::string pattern;
    };
    // Start "110" and stop "101" are bars only. Every byte that is not a digit, NUL and 0xC3
    // included, is drawn as the 0 pattern "00110".
    const Case cases[] = {
        {"12", "110" "10001" "01001" "101"},
        {"", "110101"},
        {"90", "110" "01010" "00110" "101"},
        {"A1", "110" "00110" "10001" "101"},  // a non-digit is 0
        {std::string("\0\xc3", 2), "110" "00110" "00110" "101"},
    };
    for (const Case& c : cases) EXPECT_EQ(Ulvetrak::encode_2of5std(c.code), c.pattern) << c.code;
}

TEST(Interleaved2of5Encoder, PairsDigitsBarsWithSpaces) {
    struct Case {
        std::string code;
        std::string pattern;
    };
    // Digit pairs interleave: the first digit's five elements become the bars and the second's the
    // spaces between them, e.g. 1 = 10001 and 2 = 01001 give 1001000011. The frame is start 0000
    // and stop 100.
    const Case cases[] = {
        {"1234", "0000" "1001000011" "1010010001" "100"},
        {"", "0000100"},
        {"1A", "0000" "1000010110" "100"},  // the same as "10"
        {"10", "0000" "1000010110" "100"},
    };
    for (const Case& c : cases) EXPECT_EQ(Ulvetrak::encode_2of5itf(c.code), c.pattern) << c.code;
}

TEST(Interleaved2of5Encoder, OddLengthGetsALeadingZeroSoNoDigitIsLost) {
    struct Case {
        std::string code;
        std::string same_as;
    };
    // Padding counts bytes: two non-digit bytes plus "1" make three, so a zero is put in front and
    // each non-digit byte becomes 0, giving "0001".
    const Case cases[] = {{"123", "0123"}, {"1", "01"}, {"12345", "012345"}, {"A", "00"}, {"\xc3\xa9\x31", "0001"}};
    for (const Case& c : cases) EXPECT_EQ(Ulvetrak::encode_2of5itf(c.code), Ulvetrak::encode_2of5itf(c.same_as)) << c.code;
}

TEST(CodabarTable, StartStopLettersShareTheirAlternativeNamesPatterns) {
    const std::pair<std::string, std::string> same[] = {{"a", "t"}, {"b", "n"}, {"c", "*"}, {"d", "e"}};
    for (const auto& [letter, alternative] : same) {
        // Requiring a pattern for the letter keeps two empty lookups from passing as equal.
        EXPECT_FALSE(ulvetraku::encoders::codabar_lookup(letter).empty()) << letter;
        EXPECT_EQ(ulvetraku::encoders::codabar_lookup(letter), ulvetraku::encoders::codabar_lookup(alternative)) << letter;
    }
    for (const auto& row : ulvetraku::encoders::codabar_patterns) EXPECT_EQ(row.pattern.size(), 7u) << row.character;
}

TEST(CodabarTable, LookupComparesTheWholeTextExactly) {
    struct Case {
        std::string text;
        std::string pattern;
    };
    // Only lower-case a and b have rows; upper-case A and B find nothing.
    const Case cases[] = {
        {"0", "0000011"}, {"3", "1100000"}, {":", "1000101"}, {"a", "0011010"}, {"b", "0101001"},
        {"A", ""},        {"B", ""},        {"ab", ""},       {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ulvetraku::encoders::codabar_lookup(c.text), c.pattern) << c.text;
}

TEST(CodabarEncoder, FramesTheCharactersWithRowsInStartAndStop) {
    struct Case {
        std::string code;
        char start;
        char stop;
        std::string characters;  // of the symbol, start and stop included
        std::size_t elements;
    };
    // The symbol is the start_char pattern, each text character that has a row, then the stop_char
    // pattern; a start or stop without a row adds nothing. Every drawn character is seven
    // elements, so "-$:/.+" between c and d is 8 * 7 = 56.
    const Case cases[] = {
        {"123", 'a', 'a', "a123a", 35},
        {"123", 'A', 'A', "123", 21},  // no row: no start or stop pattern at all
        {"", 'a', 'b', "ab", 14},
        {"1", 't', 'e', "a1d", 21},
        {"1", '1', '-', "11-", 21},  // a digit or sign as start or stop is drawn as that character
        {"1A2\xc3", 'a', 'a', "a12a", 28},
        {"-$:/.+", 'c', 'd', "c-$:/.+d", 56},
        {"a1b", 'a', 'a', "aa1ba", 35},  // start/stop characters inside the text are encoded where they stand
        {std::string(1, '\0'), '\0', 'b', "b", 7},
    };
    for (const Case& c : cases) {
        Ulvetrak control(nullptr);
        control.start_char = c.start;
        control.stop_char = c.stop;
        const std::string pattern = control.encode_codabar(c.code);
        EXPECT_EQ(pattern, codabar_of(c.characters)) << c.code;
        EXPECT_EQ(pattern.size(), c.elements) << c.code;
    }
}

TEST(WideNarrowCheckCharacter, OnlyCode39ReadsTheSetting) {
    // For Standard 2 of 5, Interleaved 2 of 5 and Codabar, encode_code gives the same pattern
    // whether add_check_degit is on or off.
    for (const auto kind : {ulvetraku::ul_2of5std, ulvetraku::ul_2of5itf, ulvetraku::ul_codabar}) {
        Ulvetrak control(nullptr);
        control.kind = kind;
        control.code = "1234";
        control.add_check_degit = true;
        const std::string with = control.encode_code();
        control.add_check_degit = false;
        EXPECT_EQ(control.encode_code(), with) << kind;
    }
}

// Drawing must not write back what encoding derives, such as the leading zero Interleaved 2 of 5
// puts before the odd-length "123".
TEST(WideNarrowRendering, LeavesTheCodeAsItWas) {
    for (const auto kind : {ulvetraku::ul_code39, ulvetraku::ul_2of5std, ulvetraku::ul_2of5itf, ulvetraku::ul_codabar}) {
        Ulvetrak control(nullptr);
        control.kind = kind;
        control.code = "123";
        control.SetBounds(0, 0, 300, 80);
        control.draw_barcode();
        EXPECT_EQ(control.code, "123") << kind;
    }
}

}  // namespace
