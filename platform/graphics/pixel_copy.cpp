#include "platform/graphics/pixel_copy.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lcl {

namespace {

// Blocks of this many source rows and columns are turned at a time: 64 x 64
// pixels of the source and of the destination together fit in the L1 cache.
constexpr std::size_t block = 64;

// A quarter turn over raw pixel memory, so that the compiler keeps the
// pointers in registers: source pixel (x, y) goes to destination row `x` at
// column `h - 1 - y` (clockwise), or to row `w - 1 - x` at column `y`.
struct quarter_turn {
    const TColor* source;
    TColor* destination;
    std::size_t w, h;  // of the source
    bool clockwise;

    const TColor* source_row(std::size_t y) const { return source + y * w; }
    // Where the source column x starts in the destination (source row 0).
    TColor* column_start(std::size_t x) const {
        return clockwise ? destination + x * h + (h - 1) : destination + (w - 1 - x) * h;
    }
    // The step in the destination from one source row to the next.
    std::ptrdiff_t step() const { return clockwise ? -1 : 1; }

    // The rectangle [x0, x1) x [y0, y1), pixel by pixel.
    void pixels(std::size_t x0, std::size_t x1, std::size_t y0, std::size_t y1) const {
        for (std::size_t x = x0; x < x1; ++x) {
            TColor* out = column_start(x) + step() * std::ptrdiff_t(y0);
            for (std::size_t y = y0; y < y1; ++y, out += step()) *out = source_row(y)[x];
        }
    }

#if defined(__SSE2__)
    // The 4 x 4 pixels at (x, y): four source rows loaded, transposed in
    // registers, stored as four destination rows. A clockwise turn reads the
    // destination's columns bottom up, so it loads the rows in reverse order.
    void tile(std::size_t x, std::size_t y) const {
        const auto load = [&](std::size_t i) {
            const std::size_t row = clockwise ? y + 3 - i : y + i;
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(source_row(row) + x));
        };
        const __m128i r0 = load(0), r1 = load(1), r2 = load(2), r3 = load(3);
        const __m128i t0 = _mm_unpacklo_epi32(r0, r1), t1 = _mm_unpacklo_epi32(r2, r3);
        const __m128i t2 = _mm_unpackhi_epi32(r0, r1), t3 = _mm_unpackhi_epi32(r2, r3);
        const __m128i columns[4] = {_mm_unpacklo_epi64(t0, t1), _mm_unpackhi_epi64(t0, t1),
                                    _mm_unpacklo_epi64(t2, t3), _mm_unpackhi_epi64(t2, t3)};
        // The four pixels of column x + j start at the place of source row y
        // (counter-clockwise) or end there (clockwise).
        const std::ptrdiff_t first = clockwise ? -std::ptrdiff_t(y) - 3 : std::ptrdiff_t(y);
        for (std::size_t j = 0; j < 4; ++j)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(column_start(x + j) + first), columns[j]);
    }

    // One block: whole 4 x 4 tiles in registers, the rest pixel by pixel.
    void block_of(std::size_t x0, std::size_t x1, std::size_t y0, std::size_t y1) const {
        const std::size_t x4 = x0 + (x1 - x0) / 4 * 4, y4 = y0 + (y1 - y0) / 4 * 4;
        for (std::size_t y = y0; y < y4; y += 4)
            for (std::size_t x = x0; x < x4; x += 4) tile(x, y);
        pixels(x4, x1, y0, y1);
        pixels(x0, x4, y4, y1);
    }
#else
    void block_of(std::size_t x0, std::size_t x1, std::size_t y0, std::size_t y1) const { pixels(x0, x1, y0, y1); }
#endif

    // Source rows [y0, y1), block by block.
    void rows(std::size_t y0, std::size_t y1) const {
        for (std::size_t top = y0; top < y1; top += block)
            for (std::size_t x0 = 0; x0 < w; x0 += block)
                block_of(x0, std::min(x0 + block, w), top, std::min(top + block, y1));
    }

    // Source rows [top, bottom) that all equal `pattern`: each source column
    // becomes a run of one colour in its destination row.
    void uniform_rows(std::size_t top, std::size_t bottom, const TColor* pattern) const {
        if (top >= bottom) return;
        for (std::size_t x = 0; x < w; ++x) {
            TColor* first = clockwise ? column_start(x) - (bottom - 1) : column_start(x) + top;
            std::fill_n(first, bottom - top, pattern[x]);
        }
    }
};

void quarter(const TBitmap& s, TBitmap& d, bool clockwise) {
    if (s.Empty()) return;
    const TBitmap::uniform_rows uniform = s.uniform();
    const quarter_turn turn{s.pixels_around_uniform(), d.pixels(), std::size_t(s.Width()), std::size_t(s.Height()),
                            clockwise};
    turn.rows(0, std::size_t(uniform.top));
    turn.rows(std::size_t(uniform.bottom), turn.h);
    turn.uniform_rows(std::size_t(uniform.top), std::size_t(uniform.bottom), uniform.pattern);
}

// Row y becomes row H - 1 - y, read backwards; equal rows are reversed once and copied.
void half(const TBitmap& s, TBitmap& d) {
    if (s.Empty()) return;
    const std::size_t w = std::size_t(s.Width()), h = std::size_t(s.Height());
    const TBitmap::uniform_rows uniform = s.uniform();
    const std::size_t top = std::size_t(uniform.top), bottom = std::size_t(uniform.bottom);
    const TColor* source = s.pixels_around_uniform();
    TColor* destination = d.pixels();
    const auto turned_row = [&](std::size_t y) { return destination + (h - 1 - y) * w; };
    for (std::size_t y = 0; y < h; ++y)
        if (y < top || y >= bottom) std::reverse_copy(source + y * w, source + (y + 1) * w, turned_row(y));
    if (top == bottom) return;
    std::reverse_copy(uniform.pattern, uniform.pattern + w, turned_row(top));
    for (std::size_t y = top + 1; y < bottom; ++y) std::copy_n(turned_row(top), w, turned_row(y));
}

}  // namespace

void copy_turned(const TBitmap& source, TBitmap& destination, turn_kind turn) {
    if (turn == turn_kind::half)
        destination.resize_for_overwrite(source.Width(), source.Height());
    else
        destination.resize_for_overwrite(source.Height(), source.Width());
    switch (turn) {
        case turn_kind::clockwise: quarter(source, destination, true); break;
        case turn_kind::half: half(source, destination); break;
        case turn_kind::counter_clockwise: quarter(source, destination, false); break;
    }
}

}  // namespace lcl
