#include "control/drawing.h"

#include <algorithm>

namespace ulvetraku {

namespace {
bool empty(const drawing_rect& r) { return r.left >= r.right || r.top >= r.bottom; }
}  // namespace

void drawing::add_bar(const drawing_rect& r) {
    if (empty(r)) return;
    if (!bars.empty()) {
        drawing_rect& last = bars.back();
        if (last.right == r.left && last.top == r.top && last.bottom == r.bottom && last.inset == edge_insets{} &&
            r.inset == edge_insets{}) {
            last.right = r.right;
            return;
        }
    }
    bars.push_back(r);
}

// A bar split by the area keeps up to four parts: the columns left and right
// of it, and above and below it within its columns. Each part keeps the
// insets of the bar's own edges it still has; an edge the area cut has none,
// as the picture's cleared area cuts the bar at whole pixels.
void drawing::clear(const drawing_rect& area) {
    const auto apart = [&area](const drawing_rect& b) {
        return b.right <= area.left || b.left >= area.right || b.bottom <= area.top || b.top >= area.bottom;
    };
    // The text's cells mostly lie where the band's clearing left no bars: then nothing is copied.
    if (empty(area) || std::all_of(bars.begin(), bars.end(), apart)) return;
    std::vector<drawing_rect> kept;
    kept.reserve(bars.size());
    for (const drawing_rect& b : bars) {
        if (apart(b)) {
            kept.push_back(b);
            continue;
        }
        const std::int32_t left = std::max(b.left, area.left), right = std::min(b.right, area.right);
        const edge_insets& in = b.inset;
        const double inner_left = left == b.left ? in.left : 0, inner_right = right == b.right ? in.right : 0;
        const drawing_rect parts[] = {
            {b.left, b.top, left, b.bottom, {in.left, in.top, 0, in.bottom}},
            {left, b.top, right, std::min(b.bottom, area.top), {inner_left, in.top, inner_right, 0}},
            {left, std::max(b.top, area.bottom), right, b.bottom, {inner_left, 0, inner_right, in.bottom}},
            {right, b.top, b.right, b.bottom, {0, in.top, in.right, in.bottom}},
        };
        for (const drawing_rect& p : parts)
            if (!empty(p)) kept.push_back(p);
    }
    bars = std::move(kept);
}

}  // namespace ulvetraku
