#include "platform/graphics/pixel_copy.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lcl {

namespace {

// Blocks of this many source rows and columns are turned at a time: 64 x 64
// pixels of the source and of the destination together fit in the L1 cache.
constexpr int block = 64;

// Turns the source rectangle [x0, x1) x [y0, y1) a quarter, pixel by pixel.
// `clockwise` chooses between the two quarter turns.
void quarter_pixels(const TBitmap& s, TBitmap& d, bool clockwise, int x0, int x1, int y0, int y1) {
    const int w = s.Width(), h = s.Height();
    for (int x = x0; x < x1; ++x) {
        TColor* out = clockwise ? d.row(x) + (h - 1) : d.row(w - 1 - x);
        for (int y = y0; y < y1; ++y) {
            if (clockwise)
                out[-y] = s.row(y)[x];
            else
                out[y] = s.row(y)[x];
        }
    }
}

#if defined(__SSE2__)
// Turns the 4 x 4 pixels at (x, y) of the source: loads four source rows,
// transposes them in registers and stores four destination rows.
void quarter_4x4(const TBitmap& s, TBitmap& d, bool clockwise, int x, int y) {
    const int w = s.Width(), h = s.Height();
    const auto load = [&](int row) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.row(row) + x)); };
    const __m128i r0 = load(y), r1 = load(y + 1), r2 = load(y + 2), r3 = load(y + 3);
    const __m128i t0 = _mm_unpacklo_epi32(r0, r1), t1 = _mm_unpacklo_epi32(r2, r3);
    const __m128i t2 = _mm_unpackhi_epi32(r0, r1), t3 = _mm_unpackhi_epi32(r2, r3);
    // Column j of the block: the pixels (x + j, y .. y + 3).
    __m128i columns[4] = {_mm_unpacklo_epi64(t0, t1), _mm_unpackhi_epi64(t0, t1), _mm_unpacklo_epi64(t2, t3),
                          _mm_unpackhi_epi64(t2, t3)};
    for (int j = 0; j < 4; ++j) {
        TColor* out;
        if (clockwise) {
            // Destination row x + j holds the column reversed, ending at H - 1 - y.
            columns[j] = _mm_shuffle_epi32(columns[j], _MM_SHUFFLE(0, 1, 2, 3));
            out = d.row(x + j) + (h - 4 - y);
        } else {
            out = d.row(w - 1 - x - j) + y;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), columns[j]);
    }
}

// Turns one block: whole 4 x 4 tiles in registers, the rest pixel by pixel.
void quarter_block(const TBitmap& s, TBitmap& d, bool clockwise, int x0, int x1, int y0, int y1) {
    const int x4 = x0 + (x1 - x0) / 4 * 4, y4 = y0 + (y1 - y0) / 4 * 4;
    for (int y = y0; y < y4; y += 4)
        for (int x = x0; x < x4; x += 4) quarter_4x4(s, d, clockwise, x, y);
    quarter_pixels(s, d, clockwise, x4, x1, y0, y1);
    quarter_pixels(s, d, clockwise, x0, x4, y4, y1);
}
#else
void quarter_block(const TBitmap& s, TBitmap& d, bool clockwise, int x0, int x1, int y0, int y1) {
    quarter_pixels(s, d, clockwise, x0, x1, y0, y1);
}
#endif

void quarter(const TBitmap& s, TBitmap& d, bool clockwise) {
    for (int y0 = 0; y0 < s.Height(); y0 += block)
        for (int x0 = 0; x0 < s.Width(); x0 += block)
            quarter_block(s, d, clockwise, x0, std::min(x0 + block, s.Width()), y0, std::min(y0 + block, s.Height()));
}

// Row y becomes row H - 1 - y, read backwards.
void half(const TBitmap& s, TBitmap& d) {
    const int w = s.Width(), h = s.Height();
    for (int y = 0; y < h; ++y) std::reverse_copy(s.row(y), s.row(y) + w, d.row(h - 1 - y));
}

}  // namespace

void CopyTurned(const TBitmap& source, TBitmap& destination, TTurn turn) {
    if (turn == TTurn::Half)
        destination.resize_for_overwrite(source.Width(), source.Height());
    else
        destination.resize_for_overwrite(source.Height(), source.Width());
    switch (turn) {
        case TTurn::Clockwise: quarter(source, destination, true); break;
        case TTurn::Half: half(source, destination); break;
        case TTurn::CounterClockwise: quarter(source, destination, false); break;
    }
}

}  // namespace lcl
