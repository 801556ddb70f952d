#include "control/ulvetraku.h"

#include "control/drawing.h"
#include "symbologies/code128.h"
#include "symbologies/ean_upc.h"
#include "symbologies/wide_narrow.h"

#include "platform/graphics/canvas.h"

namespace ulvetraku {

namespace {

// The retail layout's digits when it applies to the kind and the code gives a symbol; else none.
std::string retail_digits(const symbology* row, const std::string& code) {
    return row && row->retail.digits ? row->retail.digits(code) : std::string();
}

}  // namespace

symbol_options Ulvetrak::encoding_options() const {
    return {add_check_degit, start_char, stop_char, code_set, msi_check, nw_ratio, bearer, bearer_width,
            ecc,             qr_version, dm_size,   dm_shape, gs1};
}

std::string Ulvetrak::human_readable_text() const {
    const symbology* row = symbology_of(kind);
    return row && row->human_readable ? row->human_readable(code) : code;
}

std::string Ulvetrak::encode_code() const {
    const symbology* row = symbology_of(kind);
    if (!row) return {};
    if (row->shape == symbol_shape::matrix) return matrix_of(*row).pattern;
    const std::string pattern = row->encode(code, encoding_options());
    const std::string addon = addon_pattern(pattern);
    return addon.empty() ? pattern : pattern + std::string(std::size_t(addon_gap_modules()), '0') + addon;
}

std::string Ulvetrak::encode_jan13(std::string code) { return encoders::encode_jan13(std::move(code)); }
std::string Ulvetrak::encode_jan8(std::string code) { return encoders::encode_jan8(std::move(code)); }
std::string Ulvetrak::encode_upc_a(std::string code) { return encoders::encode_upc_a(std::move(code)); }
std::string Ulvetrak::encode_upc_e(std::string code) { return encoders::encode_upc_e(std::move(code)); }
std::string Ulvetrak::encode_code39(std::string code) const {
    return encoders::encode_code39(std::move(code), encoding_options());
}
std::string Ulvetrak::encode_2of5std(std::string code) { return encoders::encode_2of5std(std::move(code)); }
std::string Ulvetrak::encode_2of5itf(std::string code) { return encoders::encode_2of5itf(std::move(code)); }
std::string Ulvetrak::encode_codabar(std::string code) const {
    return encoders::encode_codabar(std::move(code), encoding_options());
}
std::string Ulvetrak::encode_code128(std::string code) const {
    return encoders::encode_code128(std::move(code), encoding_options());
}

void Ulvetrak::size_work_bitmap() {
    if (rotate == deg0 || rotate == deg180)
        work_bitmap->SetSize(Width(), Height());
    else
        work_bitmap->SetSize(Height(), Width());
}

void Ulvetrak::draw_barcode() {
    if (!work_bitmap) return;
    size_work_bitmap();
    if (recording)
        *recording = {work_bitmap->Width(), work_bitmap->Height(), rotate, foreground.value_or(lcl::clBlack),
                      background, transparent_background, {}, {}};
    lcl::TCanvas& canvas = work_bitmap->Canvas();
    canvas.Brush.Color = paper_color();
    canvas.Brush.Style = lcl::bsSolid;
    canvas.Pen.Color = ink_color();
    if (!drawing_recorded_only()) canvas.FillRect(0, 0, work_bitmap->Width(), work_bitmap->Height());
    const symbology* row = symbology_of(kind);
    addon_columns = 0;
    // 2-D symbols carry their text themselves and draw no band.
    if (row && row->shape == symbol_shape::matrix) {
        paint_matrix(matrix_of(*row).modules);
    } else {
        if (row) {
            const std::string pattern = row->encode(code, encoding_options());
            paint_runs(row->layout, pattern);
            paint_addon(addon_pattern(pattern));
        }
        if (display_ocr && ocr_layout == ocr_layout_kind::retail && !retail_digits(row, code).empty())
            draw_retail_text();
        else if (display_ocr)
            draw_text_band();
        if (display_ocr) draw_addon_text();
        if (row && row->bearers) paint_bearers();
    }
    if (drawing_recorded_only()) return;
    if (transparent_background) make_background_transparent();
    rotate_to_picture();
}

}  // namespace ulvetraku
