#include "control/ulvetraku.h"

#include "platform/graphics/canvas.h"

#include <algorithm>

namespace ulvetraku {

namespace {
constexpr std::uint64_t wrap = std::uint64_t(1) << 32;

std::int32_t add_wrapped(std::int32_t a, std::uint64_t b) { return std::int32_t(std::uint32_t(a) + std::uint32_t(b)); }
}  // namespace

std::int32_t Ulvetrak::bar_bottom() const {
    return std::int32_t(std::uint32_t(work_bitmap->Height()) - std::uint32_t(margin_top) - std::uint32_t(margin_bottom));
}

void Ulvetrak::dark_columns(std::int64_t count, std::int32_t bottom) {
    if (count <= 0) return;
    // The columns are cur_x, cur_x + 1, ... as unsigned 32-bit positions with
    // wrap-around; the ones below the bitmap's width are inside it.
    const std::uint64_t width = std::uint32_t(work_bitmap->Width());
    const std::uint64_t start = std::uint32_t(cur_x);
    const std::uint64_t end = start + std::uint64_t(count);
    lcl::TCanvas& canvas = work_bitmap->Canvas();
    const auto bar_columns = [&](std::uint64_t from, std::uint64_t to) {
        for (std::uint64_t x = from; x < std::min(to, width); ++x) canvas.Line(int(x), margin_top, int(x), bottom);
    };
    if (std::uint64_t(count) >= wrap) {
        bar_columns(0, width);
    } else {
        if (start < width) bar_columns(start, end);
        if (end > wrap) bar_columns(0, end - wrap);
    }
    cur_x = add_wrapped(cur_x, std::uint64_t(count));
}

void Ulvetrak::light_columns(std::int64_t count) {
    if (count > 0) cur_x = add_wrapped(cur_x, std::uint64_t(count));
}

void Ulvetrak::paint_modules(const std::string& pattern) {
    const std::int32_t bottom = bar_bottom();
    cur_x = margin_left;
    if (base_size < 1) return;
    for (const char module : pattern) {
        if (module == '1')
            dark_columns(base_size, bottom);
        else
            light_columns(base_size);
    }
}

}  // namespace ulvetraku
