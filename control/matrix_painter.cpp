#include "control/drawing.h"
#include "control/ulvetraku.h"
#include "symbologies/module_matrix.h"

#include <algorithm>

// The painter of 2-D symbols: each module a square of base_size pixels, the
// matrix's top-left corner at (margin_left, margin_top), each run of dark
// modules in a row filled (and recorded) as one rectangle. Rectangles are
// clipped to the bitmap in 64 bits, so the work is bounded by the matrix and
// the bitmap, whatever the property values.
namespace ulvetraku {

namespace {

std::int32_t clipped(std::int64_t position, std::int32_t limit) {
    return std::int32_t(std::clamp<std::int64_t>(position, 0, limit));
}

// The rows of a pattern string: one more than its line ends; none when it is empty.
std::int64_t pattern_rows(const std::string& pattern) {
    return pattern.empty() ? 0 : std::int64_t(std::count(pattern.begin(), pattern.end(), '\n')) + 1;
}

std::int64_t pattern_columns(const std::string& pattern) {
    return std::int64_t(std::min(pattern.find('\n'), pattern.size()));
}

}  // namespace

const Ulvetrak::matrix_symbol& Ulvetrak::matrix_of(const symbology& row) const {
    const symbol_options options = encoding_options();
    matrix_symbol& m = last_matrix_;
    if (m.made && m.kind == row.kind && m.code == code && m.options == options) return m;
    m.pattern = row.encode(code, options);
    m.modules = module_matrix::from_pattern(m.pattern);
    m.rows = pattern_rows(m.pattern);
    m.columns = pattern_columns(m.pattern);
    m.kind = row.kind;
    m.code = code;
    m.options = options;
    m.made = true;
    return m;
}

void Ulvetrak::record_modules(std::int64_t row, std::int64_t first, std::int64_t end) {
    const std::int64_t top = std::int64_t(margin_top) + row * base_size;
    const drawing_rect r{clipped(std::int64_t(margin_left) + first * base_size, work_bitmap->Width()),
                         clipped(top, work_bitmap->Height()),
                         clipped(std::int64_t(margin_left) + end * base_size, work_bitmap->Width()),
                         clipped(top + base_size, work_bitmap->Height())};
    if (r.left < r.right && r.top < r.bottom) recording->add_bar(r);
}

// A run of dark modules narrowed by bar_width_reduction in both directions:
// its left and right ends, and its top and bottom where the module above or
// below is light, so that the edges between dark and light move into the dark
// modules and joined dark modules stay joined. The run is split into parts
// whose modules above and below are alike.
void Ulvetrak::fill_run_reduced(const module_matrix& m, std::size_t row, std::size_t first, std::size_t end) {
    const auto dark_above = [&](std::size_t c) { return row > 0 && m.dark(row - 1, c); };
    const auto dark_below = [&](std::size_t c) { return row + 1 < m.rows() && m.dark(row + 1, c); };
    const std::int64_t top = std::int64_t(margin_top) + std::int64_t(row) * base_size;
    for (std::size_t a = first; a < end;) {
        std::size_t b = a + 1;
        while (b < end && dark_above(b) == dark_above(a) && dark_below(b) == dark_below(a)) ++b;
        fill_reduced(std::int64_t(margin_left) + std::int64_t(a) * base_size, top,
                     std::int64_t(margin_left) + std::int64_t(b) * base_size, top + base_size,
                     {a == first, !dark_above(a), b == end, !dark_below(a)});
        a = b;
    }
}

// Each module row's dark runs filled in its first pixel row, which the
// other pixel rows of the module row take as a copy of the span the runs
// cover: the rows of one module row are alike before it is painted, as the
// picture is cleared before the symbol and module rows do not overlap.
void Ulvetrak::fill_module_rows(const module_matrix& m) {
    const lcl::TColor ink = ink_color();
    const std::int32_t width = work_bitmap->Width(), height = work_bitmap->Height();
    for (std::size_t r = 0; r < m.rows(); ++r) {
        const std::int64_t top64 = std::int64_t(margin_top) + std::int64_t(r) * base_size;
        const std::int32_t top = clipped(top64, height), bottom = clipped(top64 + base_size, height);
        if (top >= bottom) continue;
        lcl::TColor* first = nullptr;
        std::int32_t span_left = width, span_right = 0;
        const std::uint8_t* modules = m.dark_modules() + r * m.columns();
        const std::size_t columns = m.columns();
        for (std::size_t c = 0; c < columns;) {
            while (c < columns && !modules[c]) ++c;
            std::size_t end = c;
            while (end < columns && modules[end]) ++end;
            if (end == c) break;
            const std::int32_t left = clipped(std::int64_t(margin_left) + std::int64_t(c) * base_size, width);
            const std::int32_t right = clipped(std::int64_t(margin_left) + std::int64_t(end) * base_size, width);
            if (left < right) {
                if (!first) first = work_bitmap->row(top);
                std::fill(first + left, first + right, ink);
                span_left = std::min(span_left, left);
                span_right = right;
            }
            c = end;
        }
        for (std::int32_t y = top + 1; first && y < bottom; ++y)
            std::copy(first + span_left, first + span_right, work_bitmap->row(y) + span_left);
    }
    work_bitmap->Changed();
}

void Ulvetrak::paint_matrix(const module_matrix& m) {
    cur_x = margin_left;
    if (base_size < 1) return;
    if (bar_width_reduction > 0) {
        for (std::size_t r = 0; r < m.rows(); ++r)
            for (std::size_t c = 0; c < m.columns();) {
                std::size_t end = c;
                while (end < m.columns() && m.dark(r, end)) ++end;
                if (end > c) fill_run_reduced(m, r, c, end);
                c = end + 1;
            }
    } else {
        for (std::size_t r = 0; recording && r < m.rows(); ++r)
            for (std::size_t c = 0; c < m.columns();) {
                std::size_t end = c;
                while (end < m.columns() && m.dark(r, end)) ++end;
                if (end > c) record_modules(std::int64_t(r), std::int64_t(c), std::int64_t(end));
                c = end + 1;
            }
        if (!drawing_recorded_only()) fill_module_rows(m);
    }
    cur_x = std::int32_t(std::uint32_t(margin_left) + std::uint32_t(std::uint64_t(m.columns()) * std::uint64_t(base_size)));
}

std::int32_t Ulvetrak::matrix_bottom() const {
    const symbology* row = symbology_of(kind);
    if (!row || row->shape != symbol_shape::matrix || base_size < 1) return margin_top;
    return std::int32_t(std::uint32_t(margin_top) + std::uint32_t(std::uint64_t(matrix_of(*row).rows) * std::uint64_t(base_size)));
}

std::int32_t Ulvetrak::matrix_end() const {
    const symbology* row = symbology_of(kind);
    if (!row || base_size < 1) return margin_left;
    return std::int32_t(std::uint32_t(margin_left) + std::uint32_t(std::uint64_t(matrix_of(*row).columns) * std::uint64_t(base_size)));
}

}  // namespace ulvetraku
