#include "control/ulvetraku.h"

#include "control/drawing.h"
#include "platform/graphics/canvas.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ulvetraku {

namespace {
constexpr std::uint64_t wrap = std::uint64_t(1) << 32;

std::int32_t add_wrapped(std::int32_t a, std::uint64_t b) { return std::int32_t(std::uint32_t(a) + std::uint32_t(b)); }

// The whole pixels of a reduction in an element `size` pixels wide: the
// nearest, leaving at least one pixel; and the exact reduction so limited.
std::int64_t whole_reduction(double reduction, std::int64_t size) {
    const double most = double(std::max<std::int64_t>(size - 1, 0));
    return std::llround(std::clamp(reduction, 0.0, most));
}
double exact_reduction(double reduction, std::int64_t size) {
    return std::clamp(reduction, 0.0, double(std::max<std::int64_t>(size - 1, 0)));
}

// The first column at or after x that is not dark yet, shortening the links on the way.
std::int32_t first_light(std::vector<std::int32_t>& next, std::int32_t x) {
    while (next[std::size_t(x)] != x) {
        next[std::size_t(x)] = next[std::size_t(next[std::size_t(x)])];
        x = next[std::size_t(x)];
    }
    return x;
}
}  // namespace

// The rows a Line from bar_top_ (margin_top but for an add-on) to bar_bottom darkens, inside the bitmap:
// down to bar_bottom - 1, or up to bar_bottom + 1 when it lies above.
void Ulvetrak::record_bar(std::int32_t left, std::int32_t right, const edge_insets& inset) {
    const std::int64_t first = bar_top_ <= bar_bottom_ ? bar_top_ : std::int64_t(bar_bottom_) + 1;
    const std::int64_t last = bar_top_ <= bar_bottom_ ? bar_bottom_ : std::int64_t(bar_top_) + 1;
    const auto top = std::int32_t(std::clamp<std::int64_t>(first, 0, work_bitmap->Height()));
    const auto bottom = std::int32_t(std::clamp<std::int64_t>(last, 0, work_bitmap->Height()));
    recording->add_bar({left, top, right, bottom, inset});
}

void Ulvetrak::begin_painting() {
    bar_bottom_ =
        std::int32_t(std::uint32_t(work_bitmap->Height()) - std::uint32_t(margin_top) - std::uint32_t(margin_bottom));
    bar_top_ = margin_top;
    cur_x = margin_left;
    addon_columns = 0;
    next_light_.resize(std::size_t(work_bitmap->Width()) + 1);
    std::iota(next_light_.begin(), next_light_.end(), 0);
    fresh_light_ = 0;
}

// Draws the bar columns of [from, to) inside the bitmap that are not dark yet.
void Ulvetrak::darken(std::uint64_t from, std::uint64_t to) {
    const auto width = std::uint64_t(work_bitmap->Width());
    const auto end = std::int32_t(std::min(to, width));
    if (from >= width) return;
    if (recording) record_bar(std::int32_t(from), end, {});
    draw_columns(from, end);
}

// Columns [from, end) of the bitmap are dark: each linked to the run's end.
void Ulvetrak::mark_dark(std::int32_t from, std::int32_t end) {
    std::fill(next_light_.begin() + from, next_light_.begin() + end, end);
    fresh_light_ = std::max(fresh_light_, end);
}

// Draws the columns of [from, end) that are not dark yet, each run of them
// side by side as one; from and end inside the bitmap. Columns from
// fresh_light_ on were never darkened, so a run there is known light to its
// end without looking at each column.
void Ulvetrak::draw_columns(std::uint64_t from, std::int32_t end) {
    if (drawing_recorded_only()) return;
    lcl::TCanvas& canvas = work_bitmap->Canvas();
    std::int32_t x = first_light(next_light_, std::int32_t(from));
    while (x < end) {
        std::int32_t run_end = x;
        if (x >= fresh_light_) {
            run_end = end;
        } else {
            do ++run_end;
            while (run_end < end && run_end < fresh_light_ && next_light_[std::size_t(run_end)] == run_end);
            if (run_end == fresh_light_) run_end = end;
        }
        mark_dark(x, run_end);
        canvas.vertical_lines(x, run_end, bar_top_, bar_bottom_);
        if (run_end < end) x = first_light(next_light_, run_end);
        else break;
    }
}

// The run's columns less the whole pixels of the reduction (the lower half on
// the left) in the picture; its full columns with the exact half reduction as
// insets on either edge inside the bitmap in the recording.
void Ulvetrak::dark_columns_reduced(std::int64_t count) {
    const std::int64_t whole = whole_reduction(bar_width_reduction, count);
    const double half = exact_reduction(bar_width_reduction, count) / 2;
    const std::uint64_t start = std::uint32_t(cur_x), end = start + std::uint64_t(count);
    const auto width = std::uint64_t(work_bitmap->Width());
    if (start < width) {
        const auto right = std::int32_t(std::min(end, width));
        if (recording) record_bar(std::int32_t(start), right, {half, 0, end <= width ? half : 0, 0});
        const std::uint64_t from = start + std::uint64_t(whole / 2), to = std::min(end - std::uint64_t(whole - whole / 2), width);
        if (from < to) draw_columns(from, std::int32_t(to));
    }
    cur_x = add_wrapped(cur_x, std::uint64_t(count));
}

void Ulvetrak::fill_reduced(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                            const std::array<bool, 4>& edges) {
    const std::int64_t whole = whole_reduction(bar_width_reduction, base_size);
    const double half = exact_reduction(bar_width_reduction, base_size) / 2;
    const std::int64_t low = whole / 2, high = whole - low;
    const std::int64_t w = work_bitmap->Width(), h = work_bitmap->Height();
    const auto inside = [](std::int64_t v, std::int64_t limit) { return std::int32_t(std::clamp<std::int64_t>(v, 0, limit)); };
    const drawing_rect r{inside(left, w), inside(top, h), inside(right, w), inside(bottom, h),
                         {edges[0] && left >= 0 ? half : 0, edges[1] && top >= 0 ? half : 0,
                          edges[2] && right <= w ? half : 0, edges[3] && bottom <= h ? half : 0}};
    if (r.left >= r.right || r.top >= r.bottom) return;
    if (recording) recording->add_bar(r);
    if (drawing_recorded_only()) return;
    const std::int32_t l = inside(left + (edges[0] ? low : 0), w), t = inside(top + (edges[1] ? low : 0), h);
    const std::int32_t rt = inside(right - (edges[2] ? high : 0), w), b = inside(bottom - (edges[3] ? high : 0), h);
    if (l >= rt || t >= b) return;
    lcl::TCanvas& canvas = work_bitmap->Canvas();
    canvas.Brush.Color = ink_color();
    canvas.FillRect(l, t, rt, b);
    canvas.Brush.Color = paper_color();
}

void Ulvetrak::dark_columns(std::int64_t count) {
    if (count <= 0) return;
    // A run that wraps past 2^32 columns (only absurd margins give one) is not narrowed.
    if (bar_width_reduction > 0 && std::uint64_t(std::uint32_t(cur_x)) + std::uint64_t(count) <= wrap) {
        dark_columns_reduced(count);
        return;
    }
    // The columns are cur_x, cur_x + 1, ... as unsigned 32-bit positions with
    // wrap-around; the ones below the bitmap's width are inside it.
    const std::uint64_t start = std::uint32_t(cur_x);
    const std::uint64_t end = start + std::uint64_t(count);
    if (std::uint64_t(count) >= wrap) {
        darken(0, wrap);
    } else {
        darken(start, end);
        if (end > wrap) darken(0, end - wrap);
    }
    cur_x = add_wrapped(cur_x, std::uint64_t(count));
}

void Ulvetrak::light_columns(std::int64_t count) {
    if (count > 0) cur_x = add_wrapped(cur_x, std::uint64_t(count));
}

// Each run is one step of the painter, its width base_size columns a narrow
// width (exact in 64 bits for any 32-bit values); a base_size below 1 draws nothing.
void Ulvetrak::paint_runs(const bar_layout& layout, const std::string& pattern) {
    begin_painting();
    if (base_size < 1) return;
    paint_more_runs(layout, pattern);
}

void Ulvetrak::paint_more_runs(const bar_layout& layout, const std::string& pattern) {
    // A recording keeps each dark run of the pattern as one bar, unless the
    // bars are narrowed, where each bar is one element.
    if (recording && !(bar_width_reduction > 0)) {
        for_each_run(layout, pattern, nw_ratio, [this](bar_run run) {
            const std::int64_t columns = run.units * base_size;
            if (run.dark)
                dark_columns(columns);
            else
                light_columns(columns);
        });
        return;
    }
    // Otherwise runs of one shade in a row (a layout of single modules gives
    // one per module) are joined first: the same columns, drawn in one step.
    const bool plain = !recording && !(bar_width_reduction > 0);
    dark_spans_.clear();
    for_each_stretch(layout, pattern, nw_ratio, [this, plain](bar_run stretch) {
        const std::int64_t columns = stretch.units * base_size;
        if (!stretch.dark)
            light_columns(columns);
        else if (plain && fresh_run(columns))
            fresh_dark_columns(columns);
        else
            dark_columns(columns);
    });
    if (!dark_spans_.empty()) work_bitmap->Canvas().vertical_lines(dark_spans_, bar_top_, bar_bottom_);
}

// Whether `count` columns from cur_x lie inside the bitmap among the columns never darkened.
bool Ulvetrak::fresh_run(std::int64_t count) const {
    return count > 0 && cur_x >= fresh_light_ && count <= std::int64_t(work_bitmap->Width()) - cur_x;
}

// A fresh run of dark columns, gathered to be drawn with the others in one call.
void Ulvetrak::fresh_dark_columns(std::int64_t count) {
    const auto end = std::int32_t(cur_x + count);
    mark_dark(cur_x, end);
    dark_spans_.push_back({cur_x, end});
    cur_x = end;
}

void Ulvetrak::paint_modules(const std::string& pattern) { paint_runs(bar_layout{element_rule::modules}, pattern); }
void Ulvetrak::paint_code39(const std::string& pattern) { paint_runs(symbologies[ul_code39].layout, pattern); }
void Ulvetrak::paint_2of5std(const std::string& pattern) { paint_runs(symbologies[ul_2of5std].layout, pattern); }
void Ulvetrak::paint_2of5itf(const std::string& pattern) { paint_runs(symbologies[ul_2of5itf].layout, pattern); }
void Ulvetrak::paint_codabar(const std::string& pattern) { paint_runs(symbologies[ul_codabar].layout, pattern); }

std::int64_t Ulvetrak::exact_symbol_end() const {
    const symbology* row = symbology_of(kind);
    if (!row) return cur_x;
    if (row->shape == symbol_shape::matrix) return matrix_end();
    std::int64_t end = margin_left;
    if (base_size < 1) return end;
    // Past the largest 64-bit value the end stays there: no picture is that long either way.
    const auto advance = [&](std::int64_t units) {
        std::int64_t pixels = 0;
        if (__builtin_mul_overflow(units, std::int64_t(base_size), &pixels) ||
            __builtin_add_overflow(end, pixels, &end))
            end = INT64_MAX;
    };
    const std::string pattern = row->encode(code, encoding_options());
    for_each_run(row->layout, pattern, nw_ratio, [&](bar_run run) { advance(run.units); });
    const std::string addon = addon_pattern(pattern);
    if (!addon.empty()) advance(std::int64_t(addon_gap_modules()) + std::int64_t(addon.size()));
    return end;
}

}  // namespace ulvetraku
