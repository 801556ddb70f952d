#include "control/ulvetraku.h"

#include "control/drawing.h"

#include "platform/graphics/canvas.h"

namespace ulvetraku {

namespace {

// One row of the dispatch by kind: the encoder and the painter of its result.
struct symbology {
    std::string (*encode)(const Ulvetrak&, std::string);
    void (Ulvetrak::*paint)(const std::string&);
};

// Indexed by bar_kind.
const std::array<symbology, 9> symbologies{{
    {[](const Ulvetrak&, std::string c) { return Ulvetrak::encode_jan13(std::move(c)); }, &Ulvetrak::paint_modules},
    {[](const Ulvetrak&, std::string c) { return Ulvetrak::encode_jan8(std::move(c)); }, &Ulvetrak::paint_modules},
    {[](const Ulvetrak&, std::string c) { return Ulvetrak::encode_upc_a(std::move(c)); }, &Ulvetrak::paint_modules},
    {[](const Ulvetrak&, std::string c) { return Ulvetrak::encode_upc_e(std::move(c)); }, &Ulvetrak::paint_modules},
    {[](const Ulvetrak& u, std::string c) { return u.encode_code39(std::move(c)); }, &Ulvetrak::paint_code39},
    {[](const Ulvetrak&, std::string c) { return Ulvetrak::encode_2of5std(std::move(c)); }, &Ulvetrak::paint_2of5std},
    {[](const Ulvetrak&, std::string c) { return Ulvetrak::encode_2of5itf(std::move(c)); }, &Ulvetrak::paint_2of5itf},
    {[](const Ulvetrak& u, std::string c) { return u.encode_codabar(std::move(c)); }, &Ulvetrak::paint_codabar},
    {[](const Ulvetrak& u, std::string c) { return u.encode_code128(std::move(c)); }, &Ulvetrak::paint_modules},
}};

const symbology* symbology_of(bar_kind kind) {
    return kind >= 0 && std::size_t(kind) < symbologies.size() ? &symbologies[std::size_t(kind)] : nullptr;
}

}  // namespace

std::string Ulvetrak::encode_code() const {
    const symbology* row = symbology_of(kind);
    return row ? row->encode(*this, code) : std::string();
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
    if (const symbology* row = symbology_of(kind)) {
        const std::string pattern = row->encode(*this, code);
        (this->*row->paint)(pattern);
    }
    if (display_ocr && ocr_layout == ocr_layout_kind::retail && !retail_digits(kind, code).empty())
        draw_retail_text();
    else if (display_ocr)
        draw_text_band();
    if (drawing_recorded_only()) return;
    if (transparent_background) make_background_transparent();
    rotate_to_picture();
}

}  // namespace ulvetraku
