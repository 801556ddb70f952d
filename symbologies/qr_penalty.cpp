// The penalty score by which the QR Code encoder chooses its mask: runs of
// five or more modules of one colour, 2 x 2 blocks of one colour, finder-like
// 1:1:3:1:1 patterns with four light modules on one side, and the distance
// of the dark share from one half.
#include "symbologies/qr_code.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace ulvetraku::qr {

namespace {

constexpr long run_base = 3, block_points = 3, finder_points = 40, balance_points = 10;

// Light modules around each line, so that the finder-like test may look four
// modules past either end without a bounds check.
constexpr std::size_t pad = 4;

// One row or column, padded with light modules: dark 1, light 0.
long run_penalty(const std::uint8_t* line, std::size_t size) {
    long score = 0, run = 1;
    for (std::size_t k = 1; k < size; ++k) {
        if (line[k] == line[k - 1]) {
            ++run;
            continue;
        }
        if (run >= 5) score += run_base + run - 5;
        run = 1;
    }
    if (run >= 5) score += run_base + run - 5;
    return score;
}

// dark, light, dark x3, light, dark, with four light modules before or after:
// a window of 15 modules (4 before, the 7 of the core, 4 after) slides along
// the padded line as the low 15 bits of an integer, the first module highest.
long finder_penalty(const std::uint8_t* padded, std::size_t size) {
    constexpr unsigned core_bits = 0b1011101U << 4, core_mask = 0b1111111U << 4;
    constexpr unsigned before_mask = 0b1111U << 11, after_mask = 0b1111U;
    long score = 0;
    unsigned window = 0;
    for (std::size_t i = 0; i < 14; ++i) window = window << 1 | padded[i];
    for (std::size_t k = 0; k + 7 <= size; ++k) {
        window = (window << 1 | padded[k + 14]) & 0x7FFFU;
        if ((window & core_mask) == core_bits && ((window & before_mask) == 0 || (window & after_mask) == 0))
            score += finder_points;
    }
    return score;
}

}  // namespace

long penalty(const module_matrix& m) {
    const std::size_t size = m.rows();
    if (size == 0) return 0;
    // The rows, then the columns, each padded; the rows' cells also give the blocks and the balance.
    const std::size_t stride = size + 2 * pad;
    std::vector<std::uint8_t> lines(2 * size * stride, 0);
    for (std::size_t r = 0; r < size; ++r)
        for (std::size_t c = 0; c < size; ++c) {
            const std::uint8_t dark = m.dark(r, c) ? 1 : 0;
            lines[r * stride + pad + c] = dark;
            lines[(size + c) * stride + pad + r] = dark;
        }
    long score = 0;
    for (std::size_t line = 0; line < 2 * size; ++line) {
        const std::uint8_t* padded = lines.data() + line * stride;
        score += run_penalty(padded + pad, size) + finder_penalty(padded, size);
    }
    long dark = 0;
    for (std::size_t r = 0; r < size; ++r) {
        const std::uint8_t* row = lines.data() + r * stride + pad;
        const std::uint8_t* below = row + stride;
        for (std::size_t c = 0; c < size; ++c) {
            dark += row[c];
            if (r + 1 < size && c + 1 < size && row[c] == below[c] && row[c] == row[c + 1] && row[c] == below[c + 1])
                score += block_points;
        }
    }
    const long total = long(size * m.columns());
    score += std::labs(dark * 2 - total) * 10 / total * balance_points;
    return score;
}

}  // namespace ulvetraku::qr
