#include "symbologies/ean_upc.h"

#include <algorithm>
#include <string_view>

namespace ulvetraku::encoders {

namespace {

using number_set = std::array<std::uint8_t, 10>;

// Number sets A, B and C by digit value: the seven modules of a symbol
// character, leftmost module in bit 6, a set bit dark.
constexpr number_set set_a{0x0D, 0x19, 0x13, 0x3D, 0x23, 0x31, 0x2F, 0x3B, 0x37, 0x0B};
constexpr number_set set_b{0x27, 0x33, 0x1B, 0x21, 0x1D, 0x39, 0x05, 0x11, 0x09, 0x17};
constexpr number_set set_c{0x72, 0x66, 0x6C, 0x42, 0x5C, 0x4E, 0x50, 0x44, 0x48, 0x74};

// JAN-13 rows by leading digit: the sets of the left-half characters at
// positions 2 to 7, then set C for the whole right half.
constexpr std::array<std::string_view, 10> jan13_layout{
    "AAAAAAC", "AABABBC", "AABBABC", "AABBBAC", "ABAABBC",
    "ABBAABC", "ABBBAAC", "ABABABC", "ABABBAC", "ABBABAC",
};

// JAN-8 and UPC-A: set A for the left half, set C for the right half.
constexpr std::array<std::string_view, 1> jan8_layout{"AC"};

// UPC-E rows by number system × 10 + check digit: the sets of the characters
// at positions 2 to 7 (B even parity, A odd); number system 1 takes the other set at every place.
constexpr std::array<std::string_view, 20> upc_e_layout{
    "BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA", "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB",
    "AAABBB", "AABABB", "AABBAB", "AABBBA", "ABAABB", "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA",
};

// UPC-E zero suppression, by the digit at position 7: the five characters
// inserted into the 7-character code, and the position they go before.
struct expansion {
    std::string_view inserted;
    int before;
};
constexpr std::array<expansion, 10> upc_e_expansions{{
    {"00000", 4}, {"10000", 4}, {"20000", 4}, {"00000", 5}, {"00000", 6},
    {"00005", 7}, {"00006", 7}, {"00007", 7}, {"00008", 7}, {"00009", 7},
}};

constexpr std::string_view normal_guard = "101";
constexpr std::string_view centre_guard = "01010";
constexpr std::string_view upc_e_end_guard = "010101";

constexpr const number_set& number_set_named(char name) {
    if (name == 'A') return set_a;
    if (name == 'B') return set_b;
    if (name == 'C') return set_c;
    throw "a layout names a number set other than A, B or C";
}

// Lays the named number sets side by side: ten bytes per letter, row after row.
template <std::size_t size, std::size_t rows>
consteval std::array<std::uint8_t, size> number_set_table(const std::array<std::string_view, rows>& layout) {
    std::array<std::uint8_t, size> table{};
    std::size_t at = 0;
    for (const std::string_view row : layout)
        for (const char name : row)
            for (const std::uint8_t byte : number_set_named(name)) table[at++] = byte;
    if (at != size) throw "a layout does not fill its table";
    return table;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The digit value at a 1-based position of the code, as a table index.
std::size_t digit_at(const std::string& code, int position) {
    return std::size_t(digit_value(code[std::size_t(position - 1)]));
}

// The modulo-10 check digit of a run of digits: weight 3 on the last
// character and every second one before it, weight 1 on the others.
char check_digit(std::string_view digits) {
    int sum = 0;
    int weight = 3;
    for (auto c = digits.rbegin(); c != digits.rend(); ++c) {
        sum += weight * digit_value(*c);
        weight = 4 - weight;
    }
    return char('0' + (10 - sum % 10) % 10);
}

// Appends the seven modules of a pattern byte, bit 6 first.
void append_modules(std::string& pattern, std::uint8_t byte) {
    for (int bit = 6; bit >= 0; --bit) pattern += ((byte >> bit) & 1) ? '1' : '0';
}

// A pattern string that begins with the normal guard, with room for the
// longest EAN/UPC symbol (95 modules) taken at once.
std::string start_with_guard() {
    std::string pattern;
    pattern.reserve(95);
    pattern += normal_guard;
    return pattern;
}

// A symbol of `half` set A characters from positions 1 on, the centre guard
// and `half` set C characters: JAN-8 (half 4) and UPC-A (half 6).
std::string set_a_then_set_c(const std::string& code, int half) {
    std::string pattern = start_with_guard();
    for (int position = 1; position <= half; ++position)
        append_modules(pattern, jan8_patterns[digit_at(code, position)]);
    pattern += centre_guard;
    for (int position = half + 1; position <= 2 * half; ++position)
        append_modules(pattern, jan8_patterns[10 + digit_at(code, position)]);
    pattern += normal_guard;
    return pattern;
}

}  // namespace

constinit const std::array<std::uint8_t, 700> jan13_patterns = number_set_table<700>(jan13_layout);
constinit const std::array<std::uint8_t, 20> jan8_patterns = number_set_table<20>(jan8_layout);
constinit const std::array<std::uint8_t, 1200> upc_e_patterns = number_set_table<1200>(upc_e_layout);

int digit_value(char c) { return is_digit(c) ? c - '0' : 0; }

void append_digit(std::string& pattern, char number_set, int digit) {
    append_modules(pattern, number_set_named(number_set)[std::size_t(digit)]);
}

// A position outside the text inserts at its nearer end.
std::string insert_at(std::string text, int position, std::string insertion) {
    const std::size_t at = std::size_t(std::clamp<std::int64_t>(std::int64_t(position) - 1, 0, std::int64_t(text.size())));
    text.insert(at, insertion);
    return text;
}

// Codes of 12 characters get their check digit; shorter ones draw nothing.
std::string encode_jan13(std::string code) {
    if (code.size() == 12) code += check_digit(code);
    if (code.size() < 13) return {};
    const std::size_t row = digit_at(code, 1) * 70;
    std::string pattern = start_with_guard();
    for (int position = 2; position <= 7; ++position)
        append_modules(pattern, jan13_patterns[row + std::size_t(position - 2) * 10 + digit_at(code, position)]);
    pattern += centre_guard;
    for (int position = 8; position <= 13; ++position)
        append_modules(pattern, jan13_patterns[row + 60 + digit_at(code, position)]);
    pattern += normal_guard;
    return pattern;
}

// Codes of 7 characters get their check digit; shorter ones draw nothing.
std::string encode_jan8(std::string code) {
    if (code.size() == 7) code += check_digit(code);
    if (code.size() < 8) return {};
    return set_a_then_set_c(code, 4);
}

// Codes of 11 characters get their check digit; shorter ones draw nothing.
std::string encode_upc_a(std::string code) {
    if (code.size() == 11) code += check_digit(code);
    if (code.size() < 12) return {};
    return set_a_then_set_c(code, 6);
}

// Codes of 7 characters get the check digit of their UPC-A expansion. Codes
// that no symbol can carry draw nothing: shorter ones, 7 characters ending in
// a non-digit, and number systems 2 to 9.
std::string encode_upc_e(std::string code) {
    if (code.size() == 7) {
        if (!is_digit(code[6])) return {};
        const expansion& rule = upc_e_expansions[std::size_t(code[6] - '0')];
        const std::string expanded = insert_at(code, rule.before, std::string(rule.inserted));
        code += check_digit(std::string_view(expanded).substr(0, 11));
    }
    if (code.size() < 8) return {};
    const std::size_t number_system = digit_at(code, 1);
    if (number_system > 1) return {};
    const std::size_t row = (number_system * 10 + digit_at(code, 8)) * 60;
    std::string pattern = start_with_guard();
    for (int position = 2; position <= 7; ++position)
        append_modules(pattern, upc_e_patterns[row + std::size_t(position - 2) * 10 + digit_at(code, position)]);
    pattern += upc_e_end_guard;
    return pattern;
}

namespace {

// The `digits` a symbol carries, check digit included, each character read
// as a digit; a code one digit short gets the check digit of `check_digits`
// (the digits the check is computed over).
std::string symbol_digits(std::string code, std::size_t digits, std::string (*check_digits)(const std::string&)) {
    if (code.size() < digits - 1) return {};
    for (char& c : code) c = char('0' + digit_value(c));
    if (code.size() == digits - 1) code += check_digit(check_digits(code));
    code.resize(digits);
    return code;
}

std::string as_given(const std::string& digits) { return digits; }

// The first 11 digits of the UPC-A code that 7 UPC-E digits stand for.
std::string upc_e_expanded(const std::string& digits) {
    const expansion& rule = upc_e_expansions[std::size_t(digits[6] - '0')];
    return insert_at(digits, rule.before, std::string(rule.inserted)).substr(0, 11);
}

}  // namespace

std::string jan13_digits(std::string code) { return symbol_digits(std::move(code), 13, as_given); }
std::string jan8_digits(std::string code) { return symbol_digits(std::move(code), 8, as_given); }
std::string upc_a_digits(std::string code) { return symbol_digits(std::move(code), 12, as_given); }

// Number systems 2 to 9, and 7 characters ending in a non-digit, draw no symbol.
std::string upc_e_digits(std::string code) {
    if (code.size() == 7 && !is_digit(code[6])) return {};
    std::string digits = symbol_digits(std::move(code), 8, upc_e_expanded);
    return !digits.empty() && digits[0] > '1' ? std::string() : digits;
}

}  // namespace ulvetraku::encoders
