#include "check/symbol_check.h"
#include "control/geometry.h"

#include "platform/graphics/canvas.h"
#include "symbologies/itf14.h"

#include <algorithm>

// Where the symbol and the text band fall in the working drawing (before the
// turn): columns along the symbol, rows across it, as the painters and the
// text band place them.
namespace ulvetraku {

namespace {

// Text is measured on one canvas per thread, so that a batch's workers look a face up once.
lcl::TCanvas& measuring_canvas() {
    thread_local lcl::TBitmap scratch;
    thread_local lcl::TCanvas canvas(scratch);
    return canvas;
}

void add(std::vector<finding>& findings, severity level, const Ulvetrak& control, const std::string& text) {
    findings.push_back({level, 0, std::string(symbology_name(control.kind)) + ": " + text});
}

std::string pixels(std::int64_t n) { return std::to_string(n) + (n == 1 ? " pixel" : " pixels"); }

// The text band whitens the rows from its top down, over the columns from
// its left to its right edge; the characters are spread over it.
void check_text_band(const Ulvetrak& control, const bar_geometry& bars, std::vector<finding>& findings) {
    const text_band_geometry band = text_band_of(control, measuring_canvas());
    const std::int64_t height = bars.height;
    const bool over_bars =
        band.left < band.right && band.left < bars.end && band.right > bars.start && band.top < bars.bottom;
    const std::int64_t visible = band.top - bars.top;
    if (over_bars && visible <= 0)
        add(findings, severity::warning, control,
            "the text band hides the bars (the text is " + pixels(band.line_height) +
                " high); make the picture taller, the font smaller or turn the text off");
    else if (over_bars && visible < height - band.top)
        add(findings, severity::warning, control,
            "the bars show " + pixels(visible) + " above the text band, shorter than the band's " +
                pixels(height - band.top) + "; make the picture taller or the font smaller");
    if (band.left < 0 || std::max(band.right, band.text_end()) > bars.length)
        add(findings, severity::warning, control,
            "the text band is wider than the picture, so the text is cut off; make the picture wider, the font "
            "smaller or the text margins narrower");
}

// An add-on's bars run from below its digits to the bars' bottom: a scanner
// finds none where the digits leave them no row.
void check_addon_bars(const Ulvetrak& control, const bar_geometry& bars, std::vector<finding>& findings) {
    const std::int64_t top = addon_bars_top_of(control, measuring_canvas());
    if (top < bars.bottom) return;
    add(findings, severity::warning, control,
        "the add-on's bars have no room below its digits: they would start at row " + std::to_string(top) +
            " and the bars end above row " + std::to_string(bars.bottom) +
            "; make the picture taller, the font smaller or the text margins smaller");
}

// A 2-D symbol takes the columns from margin_left to cur_x and the rows from
// margin_top to the matrix's bottom, and has no text band.
void check_matrix(const Ulvetrak& control, std::vector<finding>& findings) {
    if (control.base_size < 1) {
        add(findings, severity::error, control,
            "base_size " + std::to_string(control.base_size) + " draws no modules; use 1 or more");
        return;
    }
    const bar_geometry bars = bars_of(control);
    const std::int64_t bottom = control.matrix_bottom();
    if (bars.start < 0 || bars.end > bars.length || bars.top < 0 || bottom > bars.height)
        add(findings, severity::warning, control,
            "the picture's edge cuts the symbol off: it takes columns " + std::to_string(bars.start) + " to " +
                std::to_string(bars.end - 1) + " and rows " + std::to_string(bars.top) + " to " +
                std::to_string(bottom - 1) + " of a picture " + std::to_string(bars.length) + " x " +
                pixels(bars.height) + "; make the picture larger or the modules smaller");
}

}  // namespace

std::int64_t shown_bar_length(const Ulvetrak& control) {
    const bar_geometry bars = bars_of(control);
    const bool band = control.display_ocr && !control.code.empty();
    const symbology* row = symbology_of(control.kind);
    const bool bearers = row && row->bearers && control.bearer != bearer_kind::none;
    const std::int64_t covered =
        bearers ? 2 * std::int64_t(encoders::itf14_bearer_modules(control.encoding_options())) * control.base_size : 0;
    return std::min(bars.bottom, band ? text_band_of(control, measuring_canvas()).top : bars.bottom) - bars.top - covered;
}

void check_geometry(const Ulvetrak& control, std::vector<finding>& findings) {
    if (!control.work_bitmap) return;
    const symbology* row = symbology_of(control.kind);
    if (row && row->shape == symbol_shape::matrix) return check_matrix(control, findings);
    const bar_geometry bars = bars_of(control);
    const bool wide_narrow = row && row->layout.rule != element_rule::modules;
    if (control.base_size < 1)
        add(findings, severity::error, control,
            "base_size " + std::to_string(control.base_size) + " draws no bars; use 1 or more");
    else if (wide_narrow && control.nw_ratio < 2)
        add(findings, severity::error, control,
            "nw_ratio " + std::to_string(control.nw_ratio) +
                " leaves wide elements no wider than narrow ones, so no scanner tells them apart; use 2 or 3");
    if (bars.bottom <= bars.top)
        add(findings, severity::error, control,
            "the bars have no height: margin_top (counted twice) and margin_bottom take all " + pixels(bars.height) +
                "; make the picture taller or the margins smaller");
    if (control.base_size < 1 || bars.bottom <= bars.top) return;
    if (bars.start < 0 || bars.end > bars.length)
        add(findings, severity::warning, control,
            "the picture's edge cuts the symbol off: it takes columns " + std::to_string(bars.start) + " to " +
                std::to_string(bars.end - 1) + " of a picture " + pixels(bars.length) +
                " long; make the picture longer or the symbol shorter");
    if (control.display_ocr && !control.code.empty())
        check_text_band(control, bars, findings);
    if (control.addon_columns != 0) check_addon_bars(control, bars, findings);
}

}  // namespace ulvetraku
