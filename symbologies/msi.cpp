#include "symbologies/msi.h"

#include "symbologies/ean_upc.h"

#include <array>

namespace ulvetraku::encoders {

namespace {

// Elements by bit: a wide bar and a narrow space for 1, the other way round for 0.
constexpr std::array<std::string_view, 2> bit_elements{"01", "10"};
constexpr std::string_view start = "10";   // a wide bar, a narrow space
constexpr std::string_view stop = "010";   // a narrow bar, a wide space, a narrow bar
constexpr int mod11_weights = 7;           // weights 2 to 7, again from 2

char mod10_digit(std::string_view digits) {
    int sum = 0;
    bool doubled = true;
    for (auto d = digits.rbegin(); d != digits.rend(); ++d, doubled = !doubled) {
        const int value = digit_value(*d) * (doubled ? 2 : 1);
        sum += value / 10 + value % 10;
    }
    return char('0' + (10 - sum % 10) % 10);
}

std::string mod11_digits(std::string_view digits) {
    int sum = 0, weight = 2;
    for (auto d = digits.rbegin(); d != digits.rend(); ++d) {
        sum += weight * digit_value(*d);
        weight = weight == mod11_weights ? 2 : weight + 1;
    }
    return std::to_string((11 - sum % 11) % 11);
}

}  // namespace

std::string msi_check_digits(std::string_view digits, msi_check_kind scheme) {
    switch (scheme) {
        case msi_mod10: return std::string(1, mod10_digit(digits));
        case msi_mod10_10: {
            const std::string first(1, mod10_digit(digits));
            return first + mod10_digit(std::string(digits) + first);
        }
        case msi_mod11: return mod11_digits(digits);
        case msi_mod11_10: {
            const std::string first = mod11_digits(digits);
            return first + mod10_digit(std::string(digits) + first);
        }
        default: return {};
    }
}

std::string encode_msi(std::string code, const symbol_options& options) {
    code += msi_check_digits(code, options.msi_check);
    std::string pattern(start);
    pattern.reserve(start.size() + 8 * code.size() + stop.size());
    for (const char c : code) {
        const int value = digit_value(c);
        for (int bit = 3; bit >= 0; --bit) pattern += bit_elements[std::size_t((value >> bit) & 1)];
    }
    pattern += stop;
    return pattern;
}

}  // namespace ulvetraku::encoders
