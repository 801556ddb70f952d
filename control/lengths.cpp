#include "control/lengths.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace ulvetraku {

namespace {

constexpr double millimetres_per_inch = 25.4;

struct unit_name {
    std::string_view suffix;
    length_unit unit;
    double inches;  // one of the unit in inches; 0 for pixels
};

constexpr std::array<unit_name, 4> units{{
    {"mm", length_unit::millimetres, 1 / millimetres_per_inch},
    {"mil", length_unit::mils, 0.001},
    {"in", length_unit::inches, 1},
    {"px", length_unit::pixels, 0},
}};

double inches_per_unit(length_unit unit) {
    return std::find_if(units.begin(), units.end(), [unit](const unit_name& u) { return u.unit == unit; })->inches;
}

}  // namespace

std::optional<length> parse_length(std::string_view text) {
    length l;
    for (const unit_name& u : units) {
        if (!text.ends_with(u.suffix)) continue;
        text.remove_suffix(u.suffix.size());
        l.unit = u.unit;
        break;
    }
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), l.value, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (!(l.value > 0) || !std::isfinite(l.value)) return std::nullopt;
    return l;
}

double pixels_of(const length& l, int dots_per_inch) {
    return l.unit == length_unit::pixels ? l.value : l.value * inches_per_unit(l.unit) * dots_per_inch;
}

std::int32_t whole_pixels(const length& l, int dots_per_inch) {
    return std::int32_t(std::clamp(std::round(pixels_of(l, dots_per_inch)), 1.0, double(INT32_MAX)));
}

double millimetres_of(double pixels, int dots_per_inch) { return pixels / dots_per_inch * millimetres_per_inch; }

}  // namespace ulvetraku
