#include "symbologies/itf14.h"
#include "symbologies/symbol_readers.h"

#include "symbologies/gs1/linters.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

// ITF-14 read from its modules: quiet zones of at least 10 modules (and the
// frame's sides) on either side, then bars and spaces of two widths read as
// Interleaved 2 of 5 of 14 digits whose last is their check digit.
namespace ulvetraku::readers {

namespace {

constexpr std::size_t digits = 14;

// The runs' widths between the light ends; none when the ends are narrower than the quiet zones.
std::optional<std::vector<std::size_t>> inner_runs(std::string_view pattern, std::size_t side) {
    const std::size_t first = pattern.find('1'), last = pattern.rfind('1');
    if (first == std::string_view::npos || first < side || pattern.size() - 1 - last < side) return std::nullopt;
    std::vector<std::size_t> runs;
    for (std::size_t at = first; at <= last;) {
        std::size_t end = at;
        while (end <= last && pattern[end] == pattern[at]) ++end;
        runs.push_back(end - at);
        at = end;
    }
    return runs;
}

// Runs of two widths as elements: '1' wide, '0' narrow; none for a third width.
std::optional<std::string> elements_of(const std::vector<std::size_t>& runs) {
    const std::size_t narrow = *std::min_element(runs.begin(), runs.end());
    const std::size_t wide = *std::max_element(runs.begin(), runs.end());
    std::string elements;
    for (const std::size_t run : runs) {
        if (run != narrow && run != wide) return std::nullopt;
        elements += run == wide && wide != narrow ? '1' : '0';
    }
    return elements;
}

}  // namespace

symbol_reading read_itf14(std::string_view pattern, const symbol_options& options) {
    const std::size_t frame =
        options.bearer == bearer_kind::frame ? std::size_t(encoders::itf14_bearer_modules(options)) : 0;
    const auto runs = inner_runs(pattern, encoders::itf14_quiet_modules + frame);
    if (!runs) return {};
    const auto elements = elements_of(*runs);
    if (!elements) return {};
    const symbol_reading reading = read_2of5itf(*elements);
    if (!reading.found || reading.text.size() != digits) return {};
    const bool check_holds = gs1::check_digit(std::string_view(reading.text).substr(0, digits - 1)) == reading.text.back();
    return {true, check_holds, reading.text};
}

std::string check_itf14_code(const std::string& code, const symbol_options& options, code_report& r) {
    if (code.empty()) r.empty_code("13 digits (the check digit is added) or 14");
    for (std::size_t i = 0; i < code.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(code[i])))
            r.error(i + 1, "character " + quoted_character(code[i]) + at_position(i + 1) +
                               " is not a digit; ITF-14 holds digits only");
    if (!code.empty() && code.size() != 13 && code.size() != digits)
        r.error(0, "the code has " + std::to_string(code.size()) +
                       " characters; give 13 digits (the check digit is added) or 14");
    if ((options.bearer_width < 2 || options.bearer_width > encoders::itf14_thickest_bearer) &&
        options.bearer != bearer_kind::none)
        r.error(0, "bearer_width " + std::to_string(options.bearer_width) + " is drawn as " +
                       std::to_string(encoders::itf14_bearer_modules(options)) +
                       " modules; bearer bars take 2 to 64 modules");
    if (options.nw_ratio < 2 || options.nw_ratio > 3)
        r.warning(0, "nw_ratio " + std::to_string(options.nw_ratio) + " is drawn as " +
                         std::to_string(encoders::itf14_wide_modules(options)) +
                         ": ITF-14's wide elements are 2 to 3 modules wide");
    const std::string expected = encoders::itf14_digits(code);
    if (code.size() == digits && expected == code) {
        const char check = gs1::check_digit(std::string_view(code).substr(0, digits - 1));
        if (check != code.back())
            r.error(digits, "check digit " + quoted_character(code.back()) + at_position(digits) +
                                "; the code's check digit is " + quoted_character(check));
    }
    return expected;
}

}  // namespace ulvetraku::readers
