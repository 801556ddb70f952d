#pragma once
// Sizes on paper: the X-dimension at 100% magnification where a symbology's
// standard defines one, and GS1's symbol size tables
// (section 5.12.3 of its general rules) for the kinds that carry GS1 data,
// with the check of a control's printed size against them.
#include "control/ulvetraku.h"
#include "symbologies/findings.h"

#include <optional>
#include <string_view>
#include <vector>

namespace ulvetraku {

// The X-dimension in millimetres that is 100% magnification, for EAN/UPC and
// ITF-14; nullopt for kinds whose standard names no nominal size.
std::optional<double> nominal_x_dimension(bar_kind kind);

// One row of a GS1 symbol size table: the sizes allowed for one symbology there.
struct gs1_size_row {
    bar_kind kind;
    std::string_view table;  // "GS1 symbol size table 1 (general retail POS)"
    double x_min, x_max;     // the X-dimension in millimetres
    // The least bar height in millimetres: `height` at X `height_at_x`, in
    // proportion to X; at any X when height_at_x is 0; none when height is 0 (2-D).
    double height, height_at_x;
    std::int32_t quiet_left, quiet_right;  // in modules; a matrix has quiet_left on all four sides
};

// The row that applies to the control: EAN/UPC, GS1-128 and ITF-14 always,
// QR Code and Data Matrix with gs1 set; none otherwise.
const gs1_size_row* gs1_size_row_of(const Ulvetrak& control);

// Warnings for a control as last rendered, its pixels printed at
// `dots_per_inch`, against its GS1 table: an X-dimension outside the table's
// range, bars shorter than the table's least height at that X, quiet zones
// narrower than the table's. Appended to `findings`.
void check_print_size(const Ulvetrak& control, int dots_per_inch, std::vector<finding>& findings);

}  // namespace ulvetraku
