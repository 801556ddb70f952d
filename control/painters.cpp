#include "control/ulvetraku.h"

#include "control/drawing.h"
#include "platform/graphics/canvas.h"

#include <algorithm>
#include <numeric>

namespace ulvetraku {

namespace {
constexpr std::uint64_t wrap = std::uint64_t(1) << 32;

std::int32_t add_wrapped(std::int32_t a, std::uint64_t b) { return std::int32_t(std::uint32_t(a) + std::uint32_t(b)); }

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
void Ulvetrak::record_bar(std::int32_t left, std::int32_t right) {
    const std::int64_t first = bar_top_ <= bar_bottom_ ? bar_top_ : std::int64_t(bar_bottom_) + 1;
    const std::int64_t last = bar_top_ <= bar_bottom_ ? bar_bottom_ : std::int64_t(bar_top_) + 1;
    const auto top = std::int32_t(std::clamp<std::int64_t>(first, 0, work_bitmap->Height()));
    const auto bottom = std::int32_t(std::clamp<std::int64_t>(last, 0, work_bitmap->Height()));
    recording->add_bar({left, top, right, bottom});
}

void Ulvetrak::begin_painting() {
    bar_bottom_ =
        std::int32_t(std::uint32_t(work_bitmap->Height()) - std::uint32_t(margin_top) - std::uint32_t(margin_bottom));
    bar_top_ = margin_top;
    cur_x = margin_left;
    addon_columns = 0;
    next_light_.resize(std::size_t(work_bitmap->Width()) + 1);
    std::iota(next_light_.begin(), next_light_.end(), 0);
}

// Draws the bar columns of [from, to) inside the bitmap that are not dark yet.
void Ulvetrak::darken(std::uint64_t from, std::uint64_t to) {
    const auto width = std::uint64_t(work_bitmap->Width());
    const auto end = std::int32_t(std::min(to, width));
    if (from >= width) return;
    lcl::TCanvas& canvas = work_bitmap->Canvas();
    if (recording) record_bar(std::int32_t(from), end);
    if (drawing_recorded_only()) return;
    for (std::int32_t x = first_light(next_light_, std::int32_t(from)); x < end; x = first_light(next_light_, x)) {
        canvas.Line(x, bar_top_, x, bar_bottom_);
        next_light_[std::size_t(x)] = x + 1;
    }
}

void Ulvetrak::dark_columns(std::int64_t count) {
    if (count <= 0) return;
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
    for_each_run(layout, pattern, nw_ratio, [this](bar_run run) {
        const std::int64_t columns = run.units * base_size;
        if (run.dark)
            dark_columns(columns);
        else
            light_columns(columns);
    });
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
