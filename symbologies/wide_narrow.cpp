#include "symbologies/wide_narrow.h"

#include "symbologies/ean_upc.h"

#include <cstdint>

// Encoders of the wide/narrow symbologies: each returns one character per
// element, "1" wide and "0" narrow, which their bar layouts turn into bars.
namespace ulvetraku::encoders {

// Code 39: a character and its nine elements, bar first; the row index is the character's check value.
const std::array<char_pattern, 44> code39_patterns{{
    {"0", "000110100"}, {"1", "100100001"}, {"2", "001100001"}, {"3", "101100000"}, {"4", "000110001"},
    {"5", "100110000"}, {"6", "001110000"}, {"7", "000100101"}, {"8", "100100100"}, {"9", "001100100"},
    {"A", "100001001"}, {"B", "001001001"}, {"C", "101001000"}, {"D", "000011001"}, {"E", "100011000"},
    {"F", "001011000"}, {"G", "000001101"}, {"H", "100001100"}, {"I", "001001100"}, {"J", "000011100"},
    {"K", "100000011"}, {"L", "001000011"}, {"M", "101000010"}, {"N", "000010011"}, {"O", "100010010"},
    {"P", "001010010"}, {"Q", "000000111"}, {"R", "100000110"}, {"S", "001000110"}, {"T", "000010110"},
    {"U", "110000001"}, {"V", "011000001"}, {"W", "111000000"}, {"X", "010010001"}, {"Y", "110010000"},
    {"Z", "011010000"}, {"-", "010000101"}, {".", "110000100"}, {" ", "011000100"}, {"$", "010101000"},
    {"/", "010100010"}, {"+", "010001010"}, {"%", "000101010"}, {"*", "010010100"},
}};

// 2 of 5 digits 0 to 9: five elements weighing 1, 2, 4, 7 and parity, two of them wide.
const std::array<std::string_view, 10> two_of_five_patterns{
    "00110", "10001", "01001", "11000", "00101", "10100", "01100", "00011", "10010", "01010",
};

// Codabar: a character and its seven elements, bar first; start/stop A to D are keyed "a" to "d" and "t", "n", "*", "e".
const std::array<char_pattern, 24> codabar_patterns{{
    {"0", "0000011"}, {"1", "0000110"}, {"2", "0001001"}, {"3", "1100000"}, {"4", "0010010"}, {"5", "1000010"},
    {"6", "0100001"}, {"7", "0100100"}, {"8", "0110000"}, {"9", "1001000"}, {"-", "0001100"}, {"$", "0011000"},
    {"/", "1010001"}, {":", "1000101"}, {"+", "0010101"}, {".", "1010100"}, {"a", "0011010"}, {"b", "0101001"},
    {"c", "0001011"}, {"d", "0001110"}, {"t", "0011010"}, {"n", "0101001"}, {"*", "0001011"}, {"e", "0001110"},
}};

namespace {

constexpr std::string_view code39_start_stop = "010010100";
constexpr std::string_view two_of_five_start = "110";
constexpr std::string_view two_of_five_stop = "101";
constexpr std::string_view interleaved_start = "0000";
constexpr std::string_view interleaved_stop = "100";
constexpr std::size_t code39_modulus = 43;

// The index of the first row whose character is `text`, or the table's size when none is.
template <std::size_t N>
std::size_t row_of(const std::array<char_pattern, N>& table, std::string_view text) {
    std::size_t row = 0;
    while (row < N && table[row].character != text) ++row;
    return row;
}

template <std::size_t N>
std::string pattern_of(const std::array<char_pattern, N>& table, std::string_view text) {
    const std::size_t row = row_of(table, text);
    return row < N ? std::string(table[row].pattern) : std::string();
}

// Code 39's rows by a character's byte, none for a byte without one: its characters are single bytes, none twice.
constexpr std::uint8_t no_code39_row = std::uint8_t(code39_patterns.size());
const std::array<std::uint8_t, 256>& code39_rows() {
    static const std::array<std::uint8_t, 256> rows = [] {
        std::array<std::uint8_t, 256> by_byte;
        by_byte.fill(no_code39_row);
        for (std::size_t row = code39_patterns.size(); row-- > 0;)
            by_byte[std::uint8_t(code39_patterns[row].character[0])] = std::uint8_t(row);
        return by_byte;
    }();
    return rows;
}

// A character's nine elements; empty for a character Code 39 lacks.
std::string_view code39_elements(char c) {
    const std::uint8_t row = code39_rows()[std::uint8_t(c)];
    return row == no_code39_row ? std::string_view() : code39_patterns[row].pattern;
}

std::string_view two_of_five_digit(char c) { return two_of_five_patterns[std::size_t(digit_value(c))]; }

// Two digits interleaved: the first one's elements are the bars, the second one's the spaces.
std::string interleaved_pair(char bar_digit, char space_digit) {
    const std::string_view bars = two_of_five_digit(bar_digit);
    const std::string_view spaces = two_of_five_digit(space_digit);
    std::string pair;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        pair += bars[i];
        pair += spaces[i];
    }
    return pair;
}

}  // namespace

std::string code39_lookup(const std::string& text) {
    return text.size() == 1 ? std::string(code39_elements(text[0])) : std::string();
}

std::string code39_check(std::string code) {
    std::size_t sum = 0;
    for (const char c : code) {
        const std::uint8_t value = code39_rows()[std::uint8_t(c)];
        if (value != no_code39_row) sum = (sum + value) % code39_modulus;
    }
    return std::string(code39_patterns[sum].pattern);
}

std::string encode_code39(std::string code, const symbol_options& options) {
    std::string result;
    result.reserve(code39_start_stop.size() * (code.size() + 3));
    result += code39_start_stop;
    for (const char c : code) result += code39_elements(c);
    if (options.add_check_degit) result += code39_check(code);
    result += code39_start_stop;
    return result;
}

std::string encode_2of5std(std::string code) {
    std::string result(two_of_five_start);
    for (const char c : code) result += two_of_five_digit(c);
    result += two_of_five_stop;
    return result;
}

std::string encode_2of5itf(std::string code) {
    // Digits go in pairs; an odd count gets a leading zero so that none is lost.
    if (code.size() % 2 != 0) code.insert(0, 1, '0');
    std::string result(interleaved_start);
    for (std::size_t i = 0; i < code.size(); i += 2) result += interleaved_pair(code[i], code[i + 1]);
    result += interleaved_stop;
    return result;
}

std::string codabar_lookup(const std::string& text) { return pattern_of(codabar_patterns, text); }

std::string encode_codabar(std::string code, const symbol_options& options) {
    std::string result = codabar_lookup(std::string(1, options.start_char));
    for (const char c : code) result += codabar_lookup(std::string(1, c));
    result += codabar_lookup(std::string(1, options.stop_char));
    return result;
}

}  // namespace ulvetraku::encoders
