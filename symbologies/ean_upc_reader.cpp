/*
 * Turns EAN-13, EAN-8, UPC-A, UPC-E and add-on module strings back into digits, and checks user
 * codes for these symbologies. Each reader first demands an exact length and its guards, then
 * matches each seven-module window against sets A and B (read_left) or set C (read_right). A
 * reading keeps its digits even when the check digit or add-on parity disagrees, recording that in
 * a flag. The check_*_code functions write findings to a code_report and return the digits the
 * symbol should carry, with the computed check digit.
 */
#include "symbologies/symbol_readers.h"

#include <algorithm>
#include <array>
#include <optional>

// EAN-13, EAN-8, UPC-A and UPC-E read from their modules: guards, then
// each seven-module character in its number set, the parities telling the
// digits a symbol carries without a character of their own.
namespace ulvetraku::readers {

namespace {

// Number set A (odd parity) by digit; set C is its complement, set B set C reversed.
constexpr std::array<std::string_view, 10> odd_digits{"0001101", "0011001", "0010011", "0111101", "0100011",
                                                      "0110001", "0101111", "0111011", "0110111", "0001011"};
// EAN-13 left-half parities by leading digit: A odd, B even.
constexpr std::array<std::string_view, 10> leading_digit_parities{"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                                                  "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};
// UPC-E parities of number system 0 by check digit; number system 1 takes the other parity everywhere.
constexpr std::array<std::string_view, 10> upc_e_parities{"BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA",
                                                          "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB"};
// Every character offset in read_halves and read_upc_e is derived from these guard sizes and
// character_modules.
constexpr std::string_view normal_guard = "101", centre_guard = "01010", upc_e_end_guard = "010101";
constexpr std::size_t character_modules = 7;

// Each '1' becomes '0' and anything else '1'; applied to set A it yields set C, and reversing that
// yields set B.
std::string complement(std::string_view modules) {
    std::string out(modules);
    for (char& m : out) m = m == '1' ? '0' : '1';
    return out;
}

struct left_character {
    char digit;
    char parity;  // 'A' odd, 'B' even
};

// Set A patterns have an odd count of dark modules and set B patterns an even count, so a window
// matches at most one entry. For example, "0100111" is "0001101" complemented and reversed, so it
// reads as digit 0, parity B.
std::optional<left_character> read_left(std::string_view modules) {
    for (std::size_t d = 0; d < 10; ++d) {
        if (modules == odd_digits[d]) return left_character{char('0' + d), 'A'};
        const std::string right = complement(odd_digits[d]);
        if (modules == std::string(right.rbegin(), right.rend())) return left_character{char('0' + d), 'B'};
    }
    return std::nullopt;
}

// Only set C is tried, so a left-half (A or B) window read here yields nothing; "1110010" reads as
// 0.
std::optional<char> read_right(std::string_view modules) {
    for (std::size_t d = 0; d < 10; ++d)
        if (modules == complement(odd_digits[d])) return char('0' + d);
    return std::nullopt;
}

// `count` left characters from `at`: their digits and parities, or none when one is no character.
std::optional<std::pair<std::string, std::string>> read_left_half(std::string_view pattern, std::size_t at, std::size_t count) {
    // Windows start at at, at+7, at+14 and so on; the first unreadable window rejects the whole
    // half.
    std::string digits, parities;
    for (std::size_t k = 0; k < count; ++k) {
        const auto c = read_left(pattern.substr(at + k * character_modules, character_modules));
        if (!c) return std::nullopt;
        digits += c->digit;
        parities += c->parity;
    }
    return std::pair{digits, parities};
}

std::optional<std::string> read_right_half(std::string_view pattern, std::size_t at, std::size_t count) {
    std::string digits;
    for (std::size_t k = 0; k < count; ++k) {
        const auto d = read_right(pattern.substr(at + k * character_modules, character_modules));
        if (!d) return std::nullopt;
        digits += *d;
    }
    return digits;
}

// The two-halved symbols: `half` characters on either side of the centre guard.
struct halves {
    // Left digits keep their parities because EAN-13 derives its leading digit from them.
    std::string left_digits, left_parities, right_digits;
};

std::optional<halves> read_halves(std::string_view pattern, std::size_t half) {
    // For half 6 the centre guard starts at 45, the right half at 50 and ends at 92, 95 modules in
    // all; for half 4 these are 31, 36, 64 and 67.
    const std::size_t centre = normal_guard.size() + half * character_modules;
    const std::size_t right = centre + centre_guard.size();
    const std::size_t end = right + half * character_modules;
    // The length test comes first so that the substr calls after it never start past the end of
    // the pattern.
    if (pattern.size() != end + normal_guard.size() || !pattern.starts_with(normal_guard) ||
        pattern.substr(centre, centre_guard.size()) != centre_guard || !pattern.ends_with(normal_guard))
        return std::nullopt;
    const auto left = read_left_half(pattern, normal_guard.size(), half);
    const auto right_digits = read_right_half(pattern, right, half);
    if (!left || !right_digits) return std::nullopt;
    return halves{left->first, left->second, *right_digits};
}

// The last digit is compared with the check computed over the digits before it; a mismatch still
// returns the reading, with check_holds false.
symbol_reading with_check(std::string digits) {
    symbol_reading reading{true, false, std::move(digits)};
    const std::string_view text = reading.text;
    reading.check_holds = ean_check_digit(text.substr(0, text.size() - 1)) == text.back();
    return reading;
}

// EAN-8 and UPC-A: every left character of odd parity.
symbol_reading read_all_odd_left(std::string_view pattern, std::size_t half) {
    const auto h = read_halves(pattern, half);
    // A single set B character in the left half rejects the symbol, because EAN-8 and UPC-A encode
    // no digit in their parities.
    if (!h || h->left_parities != std::string(half, 'A')) return {};
    return with_check(h->left_digits + h->right_digits);
}

}  // namespace

// Weights run 3, 1, 3… from the last digit backwards. For "12": 2×3 + 1×1 = 7, giving (10 − 7) %
// 10 = 3; a sum of 20 gives 0 through the outer modulo.
char ean_check_digit(std::string_view digits) {
    int sum = 0, weight = 3;
    for (auto d = digits.rbegin(); d != digits.rend(); ++d, weight = 4 - weight) sum += weight * (*d - '0');
    return char('0' + (10 - sum % 10) % 10);
}

// Takes eight characters (number system, six digits, check) and returns twelve. For "01234505",
// the last of the six digits is '0', so the result is "0" + "12" + "0" + "0000" + "345" + "5" =
// "012000003455".
std::string upc_e_expansion(std::string_view digits) {
    const std::string ns(digits.substr(0, 1));
    const std::string_view d = digits.substr(1, 6);
    const char last = d[5];
    const std::string check(digits.substr(7, 1));
    if (last <= '2') return ns + std::string(d.substr(0, 2)) + last + "0000" + std::string(d.substr(2, 3)) + check;
    if (last == '3') return ns + std::string(d.substr(0, 3)) + "00000" + std::string(d.substr(3, 2)) + check;
    if (last == '4') return ns + std::string(d.substr(0, 4)) + "00000" + d[4] + check;
    return ns + std::string(d.substr(0, 5)) + "0000" + last + check;
}

// The leading digit is the row whose parities equal the left half's; "AABABB" gives 1. Parities
// found in no row give no reading.
symbol_reading read_ean13(std::string_view pattern) {
    const auto h = read_halves(pattern, 6);
    if (!h) return {};
    for (std::size_t lead = 0; lead < 10; ++lead)
        if (h->left_parities == leading_digit_parities[lead])
            return with_check(char('0' + lead) + h->left_digits + h->right_digits);
    return {};
}

symbol_reading read_ean8(std::string_view pattern) { return read_all_odd_left(pattern, 4); }

symbol_reading read_upc_a(std::string_view pattern) { return read_all_odd_left(pattern, 6); }

symbol_reading read_upc_e(std::string_view pattern) {
    // UPC-E has 3 + 42 modules, then the six-module end guard, 51 in all, and no centre guard.
    const std::size_t end = normal_guard.size() + 6 * character_modules;
    if (pattern.size() != end + upc_e_end_guard.size() || !pattern.starts_with(normal_guard) ||
        !pattern.ends_with(upc_e_end_guard))
        return {};
    const auto left = read_left_half(pattern, normal_guard.size(), 6);
    if (!left) return {};
    // Number system 0 rows all begin with B, and inverted rows for system 1 all begin with A, so
    // at most one of the 20 pairs matches.
    for (std::size_t check = 0; check < 10; ++check)
        for (const char number_system : {'0', '1'}) {
            std::string parities(upc_e_parities[check]);
            if (number_system == '1')
                for (char& p : parities) p = p == 'A' ? 'B' : 'A';
            if (parities != left->second) continue;
            symbol_reading reading{true, false, number_system + left->first + char('0' + check)};
            const std::string expanded = upc_e_expansion(reading.text);
            // The check is verified on the UPC-A expansion, not on the eight UPC-E digits
            // themselves.
            reading.check_holds = ean_check_digit(std::string_view(expanded).substr(0, 11)) == expanded.back();
            return reading;
        }
    return {};
}

namespace {

// Add-on parities: EAN-2 by value modulo 4, EAN-5 by its check value (A odd, B even).
constexpr std::array<std::string_view, 4> addon2_parities{"AA", "AB", "BA", "BB"};
constexpr std::array<std::string_view, 10> addon5_parities{"BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA",
                                                           "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB"};
constexpr std::string_view addon_guard = "1011", addon_separator = "01";

bool addon_parities_hold(const std::string& digits, std::string_view parities) {
    // std::stoi only sees digits produced by read_left. For EAN-5 the weights are 3, 9, 3, 9, 3:
    // "52495" sums to 141, giving row 1, "BABAA".
    if (digits.size() == 2) return parities == addon2_parities[std::size_t(std::stoi(digits) % 4)];
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) sum += (digits[i] - '0') * (i % 2 == 0 ? 3 : 9);
    return parities == addon5_parities[std::size_t(sum % 10)];
}

}  // namespace

// The start guard, then 2 or 5 left characters with "01" between them.
symbol_reading read_ean_addon(std::string_view pattern) {
    const std::size_t step = character_modules + addon_separator.size();
    // A 20-module pattern gives 2 and a 47-module pattern 5. The exact-size test below rejects
    // lengths that only round down to these counts.
    const std::size_t count = (pattern.size() - addon_guard.size() + addon_separator.size()) / step;
    if (!pattern.starts_with(addon_guard) || (count != 2 && count != 5) ||
        pattern.size() != addon_guard.size() + count * step - addon_separator.size())
        return {};
    std::string digits, parities;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t at = addon_guard.size() + k * step;
        // Only the "01" separators between characters are checked; there is no end guard.
        if (k > 0 && pattern.substr(at - addon_separator.size(), addon_separator.size()) != addon_separator) return {};
        const auto c = read_left(pattern.substr(at, character_modules));
        if (!c) return {};
        digits += c->digit;
        parities += c->parity;
    }
    // For add-ons the flag holds whether the parities agree with the digits' value.
    return {true, addon_parities_hold(digits, parities), digits};
}

// ---- What a code should read as, and what keeps a symbol from carrying it.

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A fixed count of digits, the last one the check digit.
struct ean_rule {
    // Thirteen for EAN-13, 8 for EAN-8 and UPC-E, 12 for UPC-A.
    std::size_t digits;  // with the check digit
    bool upc_e;
};

// The check digit of the code's digits before it (UPC-E: of its expansion).
char expected_check_digit(const std::string& digits_before, const ean_rule& rule) {
    if (!rule.upc_e) return ean_check_digit(digits_before);
    // upc_e_expansion reads an eighth character, so one is appended; substr(0, 11) drops it again
    // before the check is computed.
    return ean_check_digit(std::string_view(upc_e_expansion(digits_before + "0")).substr(0, 11));
}

std::string check_ean_code(const std::string& code, code_report& r, const ean_rule& rule) {
    const std::size_t n = code.size(), full = rule.digits;
    // For EAN-13 this reads "12 digits (the check digit is added) or 13".
    const std::string lengths = std::to_string(full - 1) + " digits (the check digit is added) or " + std::to_string(full);
    if (n == 0) r.empty_code(lengths);
    else if (n < full - 1)
        r.error(0, "the code has " + std::to_string(n) + " characters, too few for a symbol, so none is drawn; give " + lengths);
    // Surplus characters get a single finding at position full + 1, which counts toward the listed
    // character errors.
    if (n > full)
        r.error(full + 1, "characters from position " + std::to_string(full + 1) + " on (" + excerpt(code.substr(full)) +
                              ") are ignored; the symbol holds " + std::to_string(full) + " digits");
    bool all_digits = true;
    for (std::size_t p = 1; p <= std::min(n, full); ++p) {
        if (is_digit(code[p - 1])) continue;
        all_digits = false;
        // In a 7-character UPC-E code the last character selects the zero-suppression rule, so
        // encode_upc_e draws nothing when it is not a digit.
        if (rule.upc_e && n == 7 && p == 7)
            r.error(p, quoted_character(code[p - 1]) + at_position(p) + " is not a digit, so no symbol is drawn; give a digit");
        else
            r.error(p, quoted_character(code[p - 1]) + at_position(p) + " is read as 0; the symbol holds digits only");
    }
    if (rule.upc_e && n >= 1 && is_digit(code[0]) && code[0] > '1')
        r.error(1, "number system " + quoted_character(code[0]) + at_position(1) +
                       " has no UPC-E symbol, so none is drawn; UPC-E holds number systems 0 and 1");
    // No expected digits are returned for a code too short to take a check digit or one holding
    // any non-digit.
    if (n < full - 1 || !all_digits) return {};
    const std::string before = code.substr(0, full - 1);
    const char check = expected_check_digit(before, rule);
    // The check digit is compared only when the code supplies one. The return always ends with the
    // computed digit, so "1234567" for EAN-8 (sum 60) returns "12345670".
    if (n >= full && code[full - 1] != check)
        r.error(full, "check digit " + quoted_character(code[full - 1]) + at_position(full) + "; the code's check digit is " +
                          quoted_character(check));
    return before + check;
}

}  // namespace

// Every add-on finding is at position 0, so none is folded into the unlisted count; the add-on
// comes back unchanged.
std::string check_ean_addon_code(const std::string& addon, code_report& r) {
    if (addon.size() != 2 && addon.size() != 5)
        r.error(0, "the add-on " + excerpt(addon) + " has " + std::to_string(addon.size()) +
                       " characters, so no add-on is drawn; give 2 or 5 digits");
    for (std::size_t p = 1; p <= addon.size(); ++p)
        if (!is_digit(addon[p - 1]))
            r.error(0, quoted_character(addon[p - 1]) + " at position " + std::to_string(p) +
                           " of the add-on is read as 0; add-ons hold digits only");
    return addon;
}

// The options are not read; each wrapper only passes its digit count with the check digit and
// whether the code is UPC-E.
std::string check_ean13_code(const std::string& code, const symbol_options&, code_report& r) {
    return check_ean_code(code, r, {13, false});
}
std::string check_ean8_code(const std::string& code, const symbol_options&, code_report& r) {
    return check_ean_code(code, r, {8, false});
}
std::string check_upc_a_code(const std::string& code, const symbol_options&, code_report& r) {
    return check_ean_code(code, r, {12, false});
}
std::string check_upc_e_code(const std::string& code, const symbol_options&, code_report& r) {
    return check_ean_code(code, r, {8, true});
}

}  // namespace ulvetraku::readers
