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

// ---- What a code should read as, and what keeps a symbol from carrying it.

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

constexpr std::string_view code39_characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

}  // namespace

std::string check_code39_code(const std::string& code, const symbol_options& options, code_report& r) {
    if (code.empty()) r.empty_code("characters 0-9, A-Z, space or - . $ / + %");
    for (std::size_t p = 1; p <= code.size(); ++p) {
        const char c = code[p - 1];
        if (code39_characters.find(c) != std::string_view::npos) continue;
        const std::string what = quoted_character(c) + at_position(p);
        if (c == '*')
            r.error(p, what + " is the start/stop character: a scanner ends the symbol there; leave it out");
        else if (c >= 'a' && c <= 'z')
            r.error(p, what + " is left out: Code 39 holds no lower-case letters; write " +
                           quoted_character(char(c - 'a' + 'A')));
        else
            r.error(p, what + " is left out: Code 39 holds 0-9, A-Z, space and - . $ / + %");
    }
    return options.add_check_degit ? code + code39_check_character(code) : code;
}

namespace {

std::string check_digits_only(const std::string& code, code_report& r) {
    if (code.empty()) r.empty_code("digits");
    for (std::size_t p = 1; p <= code.size(); ++p)
        if (!is_digit(code[p - 1]))
            r.error(p, quoted_character(code[p - 1]) + at_position(p) + " is read as 0; the symbol holds digits only");
    return code;
}

constexpr std::size_t itf_scanner_minimum = 6;

}  // namespace

std::string check_2of5std_code(const std::string& code, const symbol_options&, code_report& r) {
    return check_digits_only(code, r);
}

std::string check_itf_code(const std::string& code, const symbol_options&, code_report& r) {
    const std::string expected = (code.size() % 2 ? "0" : "") + check_digits_only(code, r);
    if (code.size() % 2)
        r.error(0, "the code has an odd count of characters (" + std::to_string(code.size()) +
                       "), so the symbol carries a leading 0 and reads as " + excerpt(expected) +
                       "; give an even count of digits");
    if (!code.empty() && expected.size() < itf_scanner_minimum)
        r.warning(0, "many scanners ignore symbols of fewer than " + std::to_string(itf_scanner_minimum) + " digits");
    return expected;
}

namespace {

// Codabar start/stop characters as the control keys them, and the letters scanners report for them.
constexpr std::string_view codabar_start_stop_keys = "abcdtn*e";
constexpr std::string_view codabar_start_stop_letters = "ABCDABCD";
constexpr std::string_view codabar_data = "0123456789-$:/.+";
// zbar and ZXing read no Codabar symbol of fewer data characters (4 with its start and stop).
constexpr std::size_t codabar_scanner_minimum = 2;

std::string codabar_letter(code_report& r, const char* property, char key) {
    const std::size_t found = codabar_start_stop_keys.find(key);
    if (found != std::string_view::npos) return std::string(1, codabar_start_stop_letters[found]);
    r.error(0, std::string(property) + " " + quoted_character(key) +
                   " is no start/stop character, so the symbol has none there; use a, b, c or d (t, n, * and e draw the same)");
    return {};
}

}  // namespace

std::string check_codabar_code(const std::string& code, const symbol_options& options, code_report& r) {
    const std::string start = codabar_letter(r, "start_char", options.start_char);
    const std::string stop = codabar_letter(r, "stop_char", options.stop_char);
    if (code.empty()) r.empty_code("characters 0-9 or - $ : / . +");
    for (std::size_t p = 1; p <= code.size(); ++p) {
        const char c = code[p - 1];
        if (codabar_data.find(c) != std::string_view::npos) continue;
        const std::string what = quoted_character(c) + at_position(p);
        if (codabar_start_stop_keys.find(c) != std::string_view::npos)
            r.error(p, what + " is a start/stop character inside the data: a scanner ends the symbol there; "
                              "set it as start_char or stop_char instead");
        else if (std::string_view("ABCDTNE").find(c) != std::string_view::npos)
            r.error(p, what + " is a start/stop letter and is left out; set start_char or stop_char (a to d) instead");
        else
            r.error(p, what + " is left out: Codabar holds 0-9 and - $ : / . +");
    }
    if (!code.empty() && code.size() < codabar_scanner_minimum)
        r.warning(0, "many scanners ignore symbols of fewer than " + std::to_string(codabar_scanner_minimum) +
                         " characters between the start and stop characters");
    return start + code + stop;
}

}  // namespace ulvetraku::readers
