#include "symbologies/itf14.h"

#include "symbologies/bar_widths.h"
#include "symbologies/gs1/linters.h"
#include "symbologies/wide_narrow.h"

#include <algorithm>

namespace ulvetraku::encoders {

namespace {

constexpr std::size_t data_digits = 13, all_digits = 14;
constexpr bar_layout interleaved{element_rule::alternating, 0};

bool digits_only(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The light modules beside the bars: the quiet zone, and the frame's side when there is one.
std::string light_side(const symbol_options& options) {
    const int frame = options.bearer == bearer_kind::frame ? itf14_bearer_modules(options) : 0;
    return std::string(std::size_t(itf14_quiet_modules + frame), '0');
}

}  // namespace

std::string itf14_digits(const std::string& code) {
    if (code.size() < data_digits) return {};
    std::string digits = code.substr(0, all_digits);
    if (!digits_only(digits)) return {};
    if (digits.size() == data_digits) digits += gs1::check_digit(digits);
    return digits;
}

int itf14_wide_modules(const symbol_options& options) { return std::clamp(options.nw_ratio, 2, 3); }

int itf14_bearer_modules(const symbol_options& options) {
    return std::clamp(options.bearer_width, 0, itf14_thickest_bearer);
}

std::string encode_itf14(std::string code, const symbol_options& options) {
    const std::string digits = itf14_digits(code);
    if (digits.empty()) return {};
    const std::string side = light_side(options);
    std::string pattern = side;
    symbol_options wide = options;
    wide.nw_ratio = itf14_wide_modules(options);
    for_each_run(interleaved, encode_2of5itf(digits), wide.nw_ratio,
                 [&pattern](bar_run run) { pattern.append(std::size_t(run.units), run.dark ? '1' : '0'); });
    return pattern + side;
}

}  // namespace ulvetraku::encoders
