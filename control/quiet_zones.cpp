#include "control/quiet_zones.h"

#include "symbologies/ean_addon.h"

#include <algorithm>

namespace ulvetraku {

quiet_zone standard_quiet_zone(bar_kind kind) {
    const symbology* row = symbology_of(kind);
    return row ? row->quiet : quiet_zone{};
}

namespace {

std::int32_t times_base_size(std::int32_t modules, std::int32_t base_size) {
    return std::int32_t(std::clamp<std::int64_t>(std::int64_t(modules) * base_size, 0, INT32_MAX));
}

// The margins in pixels that give the standard quiet zones: the right one
// less the spaces the painter leaves after the last bar, and after an add-on
// the add-on's quiet zone.
quiet_zone quiet_margins(const Ulvetrak& control) {
    const symbology* row = symbology_of(control.kind);
    if (!row) return {};
    // An add-on is drawn after a symbol only: the symbol is encoded only for a kind and code that take one.
    const bool with_addon = row->addon_gap != 0 && !control.addon.empty() &&
                            !control.addon_pattern(row->encode(control.code, control.encoding_options())).empty();
    if (with_addon)
        return {times_base_size(row->quiet.left, control.base_size),
                times_base_size(encoders::addon_quiet_zone, control.base_size)};
    const quiet_zone zone = row->quiet;
    const std::int32_t trailing = row->trailing_spaces;
    return {times_base_size(zone.left, control.base_size), times_base_size(zone.right - trailing, control.base_size)};
}

}  // namespace

void apply_quiet_zones(Ulvetrak& control) {
    const quiet_zone margins = quiet_margins(control);
    control.margin_left = margins.left;
    control.margin_right = margins.right;
    const symbology* row = symbology_of(control.kind);
    if (row && row->shape == symbol_shape::matrix) control.margin_top = control.margin_bottom = control.margin_left;
}

void widen_to_quiet_zones(Ulvetrak& control) {
    const quiet_zone margins = quiet_margins(control);
    control.margin_left = std::max(control.margin_left, margins.left);
    control.margin_right = std::max(control.margin_right, margins.right);
}

}  // namespace ulvetraku
