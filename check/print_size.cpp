#include "check/print_size.h"

#include "check/symbol_check.h"
#include "control/geometry.h"
#include "control/lengths.h"
#include "symbologies/ean_addon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace ulvetraku {

namespace {

// ISO/IEC 15420 (EAN/UPC) and the ITF-14 application of ISO/IEC 16390 name
// the X-dimension of 100% magnification; the other symbologies name none.
struct nominal_row {
    bar_kind kind;
    double x;
};
constexpr std::array<nominal_row, 5> nominal_sizes{{
    {ul_jan13, 0.330},
    {ul_jan8, 0.330},
    {ul_upc_a, 0.330},
    {ul_upc_e, 0.330},
    {ul_itf14, 1.016},
}};

// GS1's symbol size tables (its general rules, 5.12.3). EAN/UPC
// are the retail point-of-sale symbols of table 1 (trade items scanned in
// general retail POS and not in general distribution); ITF-14 and GS1-128 the
// carton symbols of table 2 (trade items scanned in general distribution
// only); GS1 QR Code and GS1 DataMatrix at retail POS in table 1, at 1.5 times
// the linear symbols' X-dimensions. The least bar height of EAN/UPC grows with
// X from its value at the target X of 0.330 mm; table 2's is 32 mm at any X.
// ITF-14's quiet zones of 10 X lie inside the symbol the control draws.
constexpr std::string_view table_1 = "GS1 symbol size table 1 (general retail POS)";
constexpr std::string_view table_2 = "GS1 symbol size table 2 (general distribution)";
constexpr std::array<gs1_size_row, 8> gs1_sizes{{
    {ul_jan13, table_1, 0.264, 0.660, 22.85, 0.330, 11, 7},
    {ul_jan8, table_1, 0.264, 0.660, 18.23, 0.330, 7, 7},
    {ul_upc_a, table_1, 0.264, 0.660, 22.85, 0.330, 9, 9},
    {ul_upc_e, table_1, 0.264, 0.660, 22.85, 0.330, 9, 7},
    {ul_gs1_128, table_2, 0.495, 1.016, 32.00, 0, 10, 10},
    {ul_itf14, table_2, 0.495, 1.016, 32.00, 0, 0, 0},
    {ul_qr, table_1, 0.396, 0.990, 0, 0, 4, 4},
    {ul_datamatrix, table_1, 0.396, 0.990, 0, 0, 1, 1},
}};

// Lengths compare after rounding to a thousandth of a millimetre, so that a
// size the table names, printed in whole dots that give it, is inside.
constexpr double tolerance = 0.0005;

std::string mm(double value, int decimals = 3) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f mm", decimals, value);
    return text;
}

std::string dots(std::int64_t n) { return std::to_string(n) + (n == 1 ? " dot" : " dots"); }

std::int64_t dots_of(double millimetres, int dpi, bool up) {
    const double exact = millimetres / 25.4 * dpi;
    return std::int64_t(up ? std::ceil(exact - 1e-9) : std::floor(exact + 1e-9));
}

struct size_check {
    const Ulvetrak& control;
    const gs1_size_row& row;
    int dpi;
    std::vector<finding>& findings;

    void warn(const std::string& text) const {
        findings.push_back({severity::warning, 0, std::string(symbology_name(control.kind)) + ": " + text});
    }

    double x() const { return millimetres_of(control.base_size, dpi); }

    void x_dimension() const {
        if (x() >= row.x_min - tolerance && x() <= row.x_max + tolerance) return;
        const bool under = x() < row.x_min;
        const std::int64_t least = dots_of(row.x_min, dpi, true), most = dots_of(row.x_max, dpi, false);
        const std::string remedy =
            least <= most ? "make the modules " + std::to_string(least) + " to " + dots(most) + " at " +
                                std::to_string(dpi) + " dpi"
                          : "no whole number of dots at " + std::to_string(dpi) +
                                " dpi lies in that range; print at another resolution";
        warn("X-dimension " + mm(x()) + " (" + dots(control.base_size) + " at " + std::to_string(dpi) + " dpi) is " +
             (under ? "under the least" : "over the most") + " that " + std::string(row.table) + " allows (" +
             mm(row.x_min) + " to " + mm(row.x_max) + "); " + remedy);
    }

    void bar_height() const {
        if (row.height == 0) return;
        const double least = row.height_at_x == 0 ? row.height : row.height * x() / row.height_at_x;
        const double shown = millimetres_of(double(shown_bar_length(control)), dpi);
        if (shown >= least - tolerance) return;
        warn("the bars are " + mm(shown, 2) + " high, under the " + mm(least, 2) + " that " + std::string(row.table) +
             " asks for at an X-dimension of " + mm(x()) + "; make them at least " +
             dots(dots_of(least, dpi, true)) + " high");
    }

    // The free pixels on one side of the symbol against the table's modules there.
    void quiet_zone(std::string_view side, std::string_view margin, std::int64_t pixels, std::int32_t modules) const {
        const std::int64_t needed = std::int64_t(modules) * control.base_size;
        if (pixels >= needed) return;
        const std::int64_t free = std::max<std::int64_t>(pixels, 0);
        warn("the quiet zone " + std::string(side) + " is " + dots(free) + " (" + mm(millimetres_of(double(free), dpi), 2) +
             "), narrower than the " + std::to_string(modules) + " modules (" + dots(needed) + ") that " +
             std::string(row.table) + " asks for; widen the " + std::string(margin) + " margin by " +
             dots(needed - pixels));
    }

    void quiet_zones() const {
        const bar_geometry bars = bars_of(control);
        const symbology* symbol = symbology_of(control.kind);
        if (symbol->shape == symbol_shape::matrix) {
            quiet_zone("left of the symbol", "left", bars.start, row.quiet_left);
            quiet_zone("right of the symbol", "right", bars.length - bars.end, row.quiet_left);
            quiet_zone("above the symbol", "top", bars.top, row.quiet_left);
            quiet_zone("below the symbol", "bottom", bars.height - control.matrix_bottom(), row.quiet_left);
            return;
        }
        const bool addon = !control.addon_pattern(symbol->encode(control.code, control.encoding_options())).empty();
        const std::int64_t trailing = std::int64_t(addon ? 0 : symbol->trailing_spaces) * control.base_size;
        quiet_zone("left of the symbol", "left", bars.start, row.quiet_left);
        if (addon)
            quiet_zone("right of the add-on", "right", bars.length - bars.end, encoders::addon_quiet_zone);
        else
            quiet_zone("right of the symbol", "right", bars.length - bars.end + trailing, row.quiet_right);
    }
};

}  // namespace

std::optional<double> nominal_x_dimension(bar_kind kind) {
    for (const nominal_row& row : nominal_sizes)
        if (row.kind == kind) return row.x;
    return std::nullopt;
}

const gs1_size_row* gs1_size_row_of(const Ulvetrak& control) {
    const bool matrix = control.kind == ul_qr || control.kind == ul_datamatrix;
    if (matrix && !control.gs1) return nullptr;
    for (const gs1_size_row& row : gs1_sizes)
        if (row.kind == control.kind) return &row;
    return nullptr;
}

void check_print_size(const Ulvetrak& control, int dots_per_inch, std::vector<finding>& findings) {
    const gs1_size_row* row = gs1_size_row_of(control);
    if (!row || !control.work_bitmap || control.base_size < 1 || dots_per_inch < 1) return;
    const size_check check{control, *row, dots_per_inch, findings};
    check.x_dimension();
    const bar_geometry bars = bars_of(control);
    if (bars.bottom > bars.top) check.bar_height();
    check.quiet_zones();
}

}  // namespace ulvetraku
