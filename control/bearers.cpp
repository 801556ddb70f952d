#include "control/drawing.h"
#include "control/geometry.h"
#include "control/ulvetraku.h"
#include "symbologies/itf14.h"

#include <algorithm>
#include <vector>

// ITF-14's bearer bars: a bar along the top and the bottom of the bars, over
// the symbol's whole length with its quiet zones, and with a frame the sides
// too, in the columns the symbol leaves light for them. The bottom bar ends
// where the text band starts, so that the text stays under the frame.
namespace ulvetraku {

namespace {

// A bearer bar's area; the sides of the frame are drawn as columns, which
// keep the rows between the top and bottom bars one pattern row.
struct area {
    std::int64_t left, top, right, bottom;
    bool side = false;
};

}  // namespace

void Ulvetrak::paint_bearers() {
    const std::int64_t modules = encoders::itf14_bearer_modules(encoding_options());
    if (bearer == bearer_kind::none || base_size < 1 || modules < 1) return;
    const std::int64_t thickness = modules * base_size;
    std::int64_t bottom = std::int64_t(work_bitmap->Height()) - margin_top - margin_bottom;
    if (display_ocr) bottom = std::min(bottom, text_band_of(*this, work_bitmap->Canvas()).top);
    const area whole{margin_left, margin_top, cur_x, bottom};
    if (whole.right <= whole.left || whole.bottom <= whole.top) return;
    std::vector<area> parts{{whole.left, whole.top, whole.right, whole.top + thickness},
                            {whole.left, whole.bottom - thickness, whole.right, whole.bottom}};
    if (bearer == bearer_kind::frame) {
        parts.push_back({whole.left, whole.top, whole.left + thickness, whole.bottom, true});
        parts.push_back({whole.right - thickness, whole.top, whole.right, whole.bottom, true});
    }
    lcl::TCanvas& canvas = work_bitmap->Canvas();
    canvas.Brush.Color = ink_color();
    canvas.Brush.Style = lcl::bsSolid;
    const auto inside = [](std::int64_t v, std::int64_t size) { return std::int32_t(std::clamp<std::int64_t>(v, 0, size)); };
    for (const area& a : parts) {
        const drawing_rect r{inside(a.left, work_bitmap->Width()), inside(a.top, work_bitmap->Height()),
                             inside(a.right, work_bitmap->Width()), inside(a.bottom, work_bitmap->Height())};
        if (r.right <= r.left || r.bottom <= r.top) continue;
        if (recording) recording->add_bar(r);
        if (drawing_recorded_only()) continue;
        if (a.side)
            canvas.vertical_lines(r.left, r.right, r.top, r.bottom);
        else
            canvas.FillRect(r.left, r.top, r.right, r.bottom);
    }
    canvas.Brush.Color = paper_color();
}

}  // namespace ulvetraku
