#include "symbologies/symbol_readers.h"

#include <array>
#include <optional>

// Code 39, Standard and Interleaved 2 of 5 and Codabar read from their
// elements: "1" wide, anything else narrow, as the painters draw them.
namespace ulvetraku::readers {

namespace {

bool wide(char element) { return element == '1'; }

// A 2 of 5 digit from five elements, two of them wide, weighing 1, 2, 4, 7
// and 0 (parity); 4 + 7 stands for 0.
std::optional<char> two_of_five_digit(std::string_view elements) {
    constexpr std::array<int, 5> weights{1, 2, 4, 7, 0};
    int wides = 0, sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i)
        if (wide(elements[i])) {
            ++wides;
            sum += weights[i];
        }
    if (wides != 2) return std::nullopt;
    return char('0' + sum % 11);
}

// Code 39 characters: two of the five bars wide (their 2 of 5 value, 1 to 9
// and 11 for the tenth) and one of the four spaces wide, choosing the row;
// or no bar wide and three spaces wide.
constexpr std::array<std::string_view, 4> code39_rows_by_wide_space{"UVWXYZ-. *", "1234567890", "ABCDEFGHIJ",
                                                                    "KLMNOPQRST"};
constexpr std::string_view code39_by_narrow_space = "%+/$";
constexpr std::string_view code39_values = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
constexpr std::size_t code39_elements = 9;

std::optional<char> code39_character(std::string_view elements) {
    std::string bars;
    std::size_t wide_spaces = 0, wide_space = 0, narrow_space = 0;
    for (std::size_t i = 0; i < code39_elements; ++i) {
        if (i % 2 == 0) {
            bars += elements[i];
        } else if (wide(elements[i])) {
            ++wide_spaces;
            wide_space = i / 2;
        } else {
            narrow_space = i / 2;
        }
    }
    if (wide_spaces == 3 && bars.find('1') == std::string::npos) return code39_by_narrow_space[narrow_space];
    const auto digit = two_of_five_digit(bars);
    if (wide_spaces != 1 || !digit) return std::nullopt;
    const std::size_t column = *digit == '0' ? 9 : std::size_t(*digit - '1');
    return code39_rows_by_wide_space[wide_space][column];
}

// Codabar characters by their seven elements.
struct codabar_row {
    char character;
    std::string_view elements;
};
constexpr std::array<codabar_row, 20> codabar_rows{{
    {'0', "0000011"}, {'1', "0000110"}, {'2', "0001001"}, {'3', "1100000"}, {'4', "0010010"},
    {'5', "1000010"}, {'6', "0100001"}, {'7', "0100100"}, {'8', "0110000"}, {'9', "1001000"},
    {'-', "0001100"}, {'$', "0011000"}, {':', "1000101"}, {'/', "1010001"}, {'.', "1010100"},
    {'+', "0010101"}, {'A', "0011010"}, {'B', "0101001"}, {'C', "0001011"}, {'D', "0001110"},
}};
constexpr std::size_t codabar_elements = 7;
constexpr std::string_view codabar_start_stop = "ABCD";

std::optional<char> codabar_character(std::string_view elements) {
    std::string narrowed(elements);
    for (char& e : narrowed) e = wide(e) ? '1' : '0';
    for (const codabar_row& row : codabar_rows)
        if (row.elements == narrowed) return row.character;
    return std::nullopt;
}

// Characters of `size` elements each; none when the pattern does not split into them.
template <class Read>
std::optional<std::string> characters(std::string_view pattern, std::size_t size, Read read) {
    if (pattern.size() % size != 0) return std::nullopt;
    std::string text;
    for (std::size_t at = 0; at < pattern.size(); at += size) {
        const auto c = read(pattern.substr(at, size));
        if (!c) return std::nullopt;
        text += *c;
    }
    return text;
}

}  // namespace

char code39_check_character(std::string_view data) {
    std::size_t sum = 0;
    for (const char c : data) {
        const std::size_t value = code39_values.find(c);
        if (value == std::string_view::npos) return '\0';
        sum += value;
    }
    return code39_values[sum % code39_values.size()];
}

// Between the start and stop "*": data, and the check character last when the symbol has one.
symbol_reading read_code39(std::string_view pattern, bool with_check) {
    const auto text = characters(pattern, code39_elements, code39_character);
    if (!text || text->size() < 3 || text->front() != '*' || text->back() != '*') return {};
    const std::string inner = text->substr(1, text->size() - 2);
    if (inner.find('*') != std::string::npos) return {};
    symbol_reading reading{true, true, inner};
    if (with_check)
        reading.check_holds = !inner.empty() && code39_check_character(std::string_view(inner).substr(0, inner.size() - 1)) == inner.back();
    return reading;
}

// Every element a bar: start wide, wide, narrow; stop wide, narrow, wide.
symbol_reading read_2of5std(std::string_view pattern) {
    if (pattern.size() < 11 || (pattern.size() - 6) % 5 != 0) return {};
    const std::string_view start = pattern.substr(0, 3), stop = pattern.substr(pattern.size() - 3);
    if (!wide(start[0]) || !wide(start[1]) || wide(start[2]) || !wide(stop[0]) || wide(stop[1]) || !wide(stop[2]))
        return {};
    const auto digits = characters(pattern.substr(3, pattern.size() - 6), 5, two_of_five_digit);
    if (!digits) return {};
    return {true, true, *digits};
}

// Start: four narrow elements; stop: wide bar, narrow space, narrow bar; digit
// pairs between, the first digit in the bars, the second in the spaces.
symbol_reading read_2of5itf(std::string_view pattern) {
    if (pattern.size() < 17 || (pattern.size() - 7) % 10 != 0) return {};
    for (std::size_t i = 0; i < 4; ++i)
        if (wide(pattern[i])) return {};
    const std::string_view stop = pattern.substr(pattern.size() - 3);
    if (!wide(stop[0]) || wide(stop[1]) || wide(stop[2])) return {};
    std::string text;
    for (std::size_t at = 4; at + 3 < pattern.size(); at += 10) {
        std::string bars, spaces;
        for (std::size_t i = 0; i < 10; ++i) (i % 2 == 0 ? bars : spaces) += pattern[at + i];
        const auto first = two_of_five_digit(bars), second = two_of_five_digit(spaces);
        if (!first || !second) return {};
        text += *first;
        text += *second;
    }
    return {true, true, text};
}

// Start and stop letters A to D around data characters, none of them a letter.
symbol_reading read_codabar(std::string_view pattern) {
    const auto text = characters(pattern, codabar_elements, codabar_character);
    if (!text || text->size() < 2) return {};
    const bool framed = codabar_start_stop.find(text->front()) != std::string_view::npos &&
                        codabar_start_stop.find(text->back()) != std::string_view::npos;
    if (!framed || text->substr(1, text->size() - 2).find_first_of(codabar_start_stop) != std::string::npos) return {};
    return {true, true, *text};
}

}  // namespace ulvetraku::readers
