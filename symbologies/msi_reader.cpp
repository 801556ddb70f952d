#include "symbologies/msi.h"
#include "symbologies/symbol_readers.h"

#include <optional>

// MSI Plessey read from its elements, and its check digits verified by the
// sums a scanner takes over the whole number, check digits included.
namespace ulvetraku::readers {

namespace {

bool wide(char element) { return element == '1'; }

constexpr std::size_t digit_elements = 8;

std::optional<std::string> digits_of(std::string_view elements) {
    std::string digits;
    for (std::size_t at = 0; at < elements.size(); at += digit_elements) {
        int value = 0;
        for (std::size_t bit = 0; bit < digit_elements; bit += 2) {
            const bool bar_wide = wide(elements[at + bit]), space_wide = wide(elements[at + bit + 1]);
            if (bar_wide == space_wide) return std::nullopt;
            value = value * 2 + (bar_wide ? 1 : 0);
        }
        if (value > 9) return std::nullopt;
        digits += char('0' + value);
    }
    return digits;
}

// Modulo 10 holds when the last digit, the second from the last doubled, the
// third, ... (each doubled value by its digits) add up to a multiple of 10.
bool mod10_holds(std::string_view digits) {
    int sum = 0;
    bool doubled = false;
    for (auto d = digits.rbegin(); d != digits.rend(); ++d, doubled = !doubled) {
        const int value = (*d - '0') * (doubled ? 2 : 1);
        sum += value / 10 + value % 10;
    }
    return !digits.empty() && sum % 10 == 0;
}

// The digits before a modulo-11 check value (weights 2 to 7 from their last
// one) with that value added make a multiple of 11.
bool mod11_holds_for(std::string_view data, int check) {
    int sum = check, weight = 2;
    for (auto d = data.rbegin(); d != data.rend(); ++d) {
        sum += weight * (*d - '0');
        weight = weight == 7 ? 2 : weight + 1;
    }
    return sum % 11 == 0;
}

// The check value is the last digit, or the last two when they are "10".
bool mod11_holds(std::string_view digits) {
    if (digits.empty()) return false;
    const std::size_t n = digits.size();
    if (mod11_holds_for(digits.substr(0, n - 1), digits.back() - '0')) return true;
    return n >= 2 && digits.substr(n - 2) == "10" && mod11_holds_for(digits.substr(0, n - 2), 10);
}

bool scheme_holds(std::string_view digits, msi_check_kind scheme) {
    const std::string_view before_last = digits.substr(0, digits.empty() ? 0 : digits.size() - 1);
    switch (scheme) {
        case msi_none: return true;
        case msi_mod10: return mod10_holds(digits);
        case msi_mod10_10: return mod10_holds(digits) && mod10_holds(before_last);
        case msi_mod11: return mod11_holds(digits);
        case msi_mod11_10: return mod10_holds(digits) && mod11_holds(before_last);
        default: return false;
    }
}

}  // namespace

// A wide bar and a narrow space, four bit pairs a digit, a narrow bar, a wide space and a narrow bar.
symbol_reading read_msi(std::string_view pattern, const symbol_options& options) {
    if (pattern.size() < 5 || (pattern.size() - 5) % digit_elements != 0) return {};
    const std::string_view stop = pattern.substr(pattern.size() - 3);
    if (!wide(pattern[0]) || wide(pattern[1]) || wide(stop[0]) || !wide(stop[1]) || wide(stop[2])) return {};
    const auto digits = digits_of(pattern.substr(2, pattern.size() - 5));
    if (!digits || digits->empty()) return {};
    return {true, scheme_holds(*digits, options.msi_check), *digits};
}

std::string check_msi_code(const std::string& code, const symbol_options& options, code_report& r) {
    if (code.empty()) r.empty_code("digits");
    for (std::size_t p = 1; p <= code.size(); ++p)
        if (code[p - 1] < '0' || code[p - 1] > '9')
            r.error(p, quoted_character(code[p - 1]) + at_position(p) + " is read as 0; MSI holds digits only");
    const auto scheme = options.msi_check;
    if (scheme < msi_none || scheme > msi_mod11_10)
        r.error(0, "msi_check " + std::to_string(int(scheme)) +
                       " names no check scheme, so the symbol has no check digit; use none, mod10, mod10-10, mod11 or "
                       "mod11-10");
    return code + encoders::msi_check_digits(code, scheme);
}

}  // namespace ulvetraku::readers
