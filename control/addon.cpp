#include "control/geometry.h"
#include "control/ulvetraku.h"

#include "symbologies/ean_addon.h"

#include <algorithm>

// The EAN/UPC add-on: its gap, its bars below its digits, and the digits.
namespace ulvetraku {

std::string Ulvetrak::addon_pattern(const std::string& main_pattern) const {
    const symbology* row = symbology_of(kind);
    if (!row || row->addon_gap == 0 || addon.empty() || main_pattern.empty()) return {};
    return encoders::encode_ean_addon(addon);
}

std::int32_t Ulvetrak::addon_gap_modules() const {
    const symbology* row = symbology_of(kind);
    const std::int32_t gap = addon_gap != 0 || !row ? addon_gap : row->addon_gap;
    return std::clamp(gap, encoders::min_addon_gap, encoders::max_addon_gap);
}

// Below a line of the digits between the text margins, as the band under the
// symbol has them; at margin_top without text.
std::int64_t addon_bars_top_of(const Ulvetrak& control, lcl::TCanvas& canvas) {
    if (!control.display_ocr) return control.margin_top;
    canvas.Font.Assign(control.ocr_font());
    return std::int64_t(control.margin_top) + control.ocr_margin_top + canvas.TextHeight("M") +
           std::int64_t(control.ocr_margin_bottom);
}

// Never below the bars' bottom.
std::int32_t Ulvetrak::addon_bars_top() {
    if (!display_ocr) return margin_top;
    const std::int64_t top = addon_bars_top_of(*this, work_bitmap->Canvas());
    const std::int64_t lowest = margin_top <= bar_bottom_ ? bar_bottom_ : INT32_MAX;
    return std::int32_t(std::clamp<std::int64_t>(top, INT32_MIN, lowest));
}

void Ulvetrak::paint_addon(const std::string& pattern) {
    if (pattern.empty() || base_size < 1) return;
    const std::int32_t main_end = cur_x;
    light_columns(std::int64_t(addon_gap_modules()) * base_size);
    addon_left_ = cur_x;
    bar_top_ = addon_bars_top();
    paint_more_runs(bar_layout{element_rule::modules}, pattern);
    bar_top_ = margin_top;
    addon_columns = std::int32_t(std::uint32_t(cur_x) - std::uint32_t(main_end));
}

void Ulvetrak::draw_addon_text() {
    if (addon_columns == 0) return;
    lcl::TCanvas& canvas = work_bitmap->Canvas();
    canvas.Font.Assign(ocr_font_);
    if (transparent_background || foreground) canvas.Font.Color = ink_color();
    const std::int64_t module = base_size;
    const auto y = std::int32_t(std::clamp<std::int64_t>(std::int64_t(margin_top) + ocr_margin_top, INT32_MIN, INT32_MAX));
    for (std::size_t k = 0; k < addon.size(); ++k) {
        const std::string_view digit = std::string_view(addon).substr(k, 1);
        const std::int64_t first = encoders::addon_start_modules + std::int64_t(k) * encoders::addon_character_step;
        const std::int64_t centre = addon_left_ + (2 * first + encoders::addon_digit_modules) * module / 2;
        const lcl::text_cell cell{std::int32_t(std::clamp<std::int64_t>(centre - canvas.TextWidth(digit) / 2, INT32_MIN,
                                                                        INT32_MAX)),
                                  digit};
        print_cells(y, {&cell, 1});
    }
}

}  // namespace ulvetraku
