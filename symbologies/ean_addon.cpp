#include "symbologies/ean_addon.h"

#include "symbologies/ean_upc.h"

#include <array>

namespace ulvetraku::encoders {

namespace {

// EAN-2 parities by the add-on's value modulo 4, EAN-5 by its check value:
// the number set of each digit, A odd and B even.
constexpr std::array<std::string_view, 4> two_digit_parities{"AA", "AB", "BA", "BB"};
constexpr std::array<std::string_view, 10> five_digit_parities{"BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA",
                                                               "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB"};
constexpr std::string_view start_guard = "1011";
constexpr std::string_view separator = "01";

// Weights 3 and 9 on the digits, from the first one, modulo 10.
int five_digit_check(std::string_view digits) {
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) sum += digit_value(digits[i]) * (i % 2 == 0 ? 3 : 9);
    return sum % 10;
}

std::string_view parities_of(std::string_view digits) {
    if (digits.size() == 2) return two_digit_parities[std::size_t((digit_value(digits[0]) * 10 + digit_value(digits[1])) % 4)];
    return five_digit_parities[std::size_t(five_digit_check(digits))];
}

}  // namespace

std::string encode_ean_addon(std::string_view digits) {
    if (digits.size() != 2 && digits.size() != 5) return {};
    const std::string_view parities = parities_of(digits);
    std::string pattern(start_guard);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0) pattern += separator;
        append_digit(pattern, parities[i], digit_value(digits[i]));
    }
    return pattern;
}

}  // namespace ulvetraku::encoders
