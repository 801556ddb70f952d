#include "control/quiet_zones.h"

#include <algorithm>
#include <array>

namespace ulvetraku {

namespace {

// Indexed by bar_kind: EAN-13 11 and 7 modules, EAN-8 7 and 7, UPC-A 9 and
// 9, UPC-E 9 and 7; the wide/narrow codes and Code 128 10 narrow elements each.
constexpr std::array<quiet_zone, 9> quiet_zones{{
    {11, 7},
    {7, 7},
    {9, 9},
    {9, 7},
    {10, 10},
    {10, 10},
    {10, 10},
    {10, 10},
    {10, 10},
}};

// Indexed by bar_kind: the narrow spaces a painter leaves after the last bar
// (the gap after each Code 39 and Codabar character, the space after each
// Standard 2 of 5 bar), which count toward the right quiet zone.
constexpr std::array<std::int32_t, 9> trailing_spaces{0, 0, 0, 0, 1, 1, 0, 1, 0};

std::int32_t times_base_size(std::int32_t modules, std::int32_t base_size) {
    return std::int32_t(std::clamp<std::int64_t>(std::int64_t(modules) * base_size, 0, INT32_MAX));
}

}  // namespace

quiet_zone standard_quiet_zone(bar_kind kind) {
    return kind >= 0 && std::size_t(kind) < quiet_zones.size() ? quiet_zones[std::size_t(kind)] : quiet_zone{};
}

namespace {
// The margins in pixels that give the standard quiet zones: the right one
// less the spaces the painter leaves after the last bar.
quiet_zone quiet_margins(const Ulvetrak& control) {
    const quiet_zone zone = standard_quiet_zone(control.kind);
    const std::int32_t trailing = zone.right == 0 ? 0 : trailing_spaces[std::size_t(control.kind)];
    return {times_base_size(zone.left, control.base_size), times_base_size(zone.right - trailing, control.base_size)};
}
}  // namespace

void apply_quiet_zones(Ulvetrak& control) {
    control.margin_left = quiet_margins(control).left;
    control.margin_right = quiet_margins(control).right;
}

void widen_to_quiet_zones(Ulvetrak& control) {
    control.margin_left = std::max(control.margin_left, quiet_margins(control).left);
    control.margin_right = std::max(control.margin_right, quiet_margins(control).right);
}

}  // namespace ulvetraku
