#include "control/bar_length.h"

#include "platform/graphics/canvas.h"

#include <algorithm>

namespace ulvetraku {

// The bars run from margin_top to H - margin_top - margin_bottom, and the
// text band starts ocr_margin_top + ocr_margin_bottom + a line above the
// bottom edge: whichever ends them first sets H.
std::int32_t across_for_bar_length(Ulvetrak& control, std::int32_t bar_pixels) {
    std::int64_t below = std::int64_t(control.margin_top) + control.margin_bottom;
    if (control.display_ocr) {
        lcl::TCanvas& canvas = control.work_bitmap->Canvas();
        canvas.Font.Assign(control.ocr_font());
        below =
            std::max(below, std::int64_t(control.ocr_margin_top) + control.ocr_margin_bottom + canvas.TextHeight("M"));
    }
    return std::int32_t(std::clamp<std::int64_t>(std::int64_t(bar_pixels) + control.margin_top + below, 0, INT32_MAX));
}

}  // namespace ulvetraku
