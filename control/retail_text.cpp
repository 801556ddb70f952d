#include "control/ulvetraku.h"

#include <algorithm>

namespace ulvetraku {

namespace {

// The size of the digits outside the symbol: three quarters of the font's.
std::int32_t smaller(std::int32_t size) {
    const std::int32_t points = size == 0 ? lcl::DefaultFontSize : std::clamp(size, lcl::MinFontSize, lcl::MaxFontSize);
    return std::max(lcl::MinFontSize, points * 3 / 4);
}

}  // namespace

// Groups of digits cleared into the bars from the band's top to the bottom
// edge, between the guards, which keep their length; the digits outside the
// symbol stand one module away from it, their baseline with the others'.
void Ulvetrak::draw_retail_text() {
    const retail_layout& layout = symbologies[std::size_t(kind)].retail;
    const std::string digits = layout.digits(code);
    lcl::TCanvas& canvas = work_bitmap->Canvas();
    canvas.Font.Assign(ocr_font_);
    if (transparent_background || foreground) canvas.Font.Color = ink_color();
    canvas.Brush.Color = paper_color();
    canvas.Brush.Style = lcl::bsSolid;
    const std::int64_t module = base_size;
    const std::int32_t line_height = canvas.TextHeight("M");
    const std::int64_t height = work_bitmap->Height();
    const std::int64_t top = height - ocr_margin_top - ocr_margin_bottom - line_height;
    const auto y = std::int32_t(std::clamp<std::int64_t>(top + ocr_margin_top, INT32_MIN, INT32_MAX));
    const auto at = [](std::int64_t x) { return int(std::clamp<std::int64_t>(x, INT32_MIN, INT32_MAX)); };
    for (const digit_group& g : layout.groups) {
        if (g.digits == 0) continue;
        const std::int64_t left = margin_left + g.first_module * module, width = g.modules * module;
        clear_area(left, top, left + width, height);
        for (int k = 0; k < g.digits; ++k) {
            const std::string_view digit = std::string_view(digits).substr(std::size_t(g.first_digit + k), 1);
            const std::int64_t centre = left + width * (2 * k + 1) / (2 * g.digits);
            const lcl::text_cell cell{at(centre - canvas.TextWidth(digit) / 2), digit};
            print_cells(y, {&cell, 1});
        }
    }
    if (layout.small_outside) canvas.Font.Size = smaller(canvas.Font.Size);
    const std::int32_t outside_y = at(std::int64_t(y) + line_height - canvas.TextHeight("M"));
    if (layout.left_digit >= 0) {
        const std::string_view digit = std::string_view(digits).substr(std::size_t(layout.left_digit), 1);
        const lcl::text_cell cell{at(margin_left - module - canvas.TextWidth(digit)), digit};
        print_cells(outside_y, {&cell, 1});
    }
    if (layout.right_digit >= 0) {
        const std::string_view digit = std::string_view(digits).substr(std::size_t(layout.right_digit), 1);
        const lcl::text_cell cell{at(std::int64_t(main_symbol_end()) + module), digit};
        print_cells(outside_y, {&cell, 1});
    }
}

}  // namespace ulvetraku
