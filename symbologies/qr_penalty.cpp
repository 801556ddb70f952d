// The penalty score by which the QR Code encoder chooses its mask: runs of
// five or more modules of one colour, 2 x 2 blocks of one colour, finder-like
// 1:1:3:1:1 patterns with four light modules on one side, and the distance
// of the dark share from one half. Each row and each column is a line of
// bits in up to three 64-bit words (the largest symbol has 177 modules a
// side), four light modules before it, so that every rule is a few shifts,
// ands and bit counts over a line; the eight masks change the rows and
// columns by patterns made once per process, and the format information is
// written into them per mask.
#include "symbologies/qr_code.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace ulvetraku::qr {

namespace {

constexpr long block_points = 3, finder_points = 40, balance_points = 10;

// Module k of a line is bit k + pad, so a finder-like pattern may look four
// modules before the first one; bits outside the line are light (0). A line
// takes as many words as the symbol's size with the padding needs (one up to
// version 9, three from version 26), so small symbols cost less.
constexpr std::size_t pad = 4, most_words = 3, most_modules = 177;
template <std::size_t W>
using line = std::array<std::uint64_t, W>;

// Bit p of the result is bit p + k of x (0 < k < 64).
template <std::size_t W>
line<W> shifted_down(const line<W>& x, unsigned k) {
    line<W> out{};
    for (std::size_t i = 0; i < W; ++i) out[i] = x[i] >> k | (i + 1 < W ? x[i + 1] << (64 - k) : 0);
    return out;
}

// Bit p of the result is bit p - k of x (0 < k < 64).
template <std::size_t W>
line<W> shifted_up(const line<W>& x, unsigned k) {
    line<W> out{};
    for (std::size_t i = 0; i < W; ++i) out[i] = x[i] << k | (i > 0 ? x[i - 1] >> (64 - k) : 0);
    return out;
}

template <std::size_t W>
line<W> operator&(const line<W>& a, const line<W>& b) {
    line<W> out{};
    for (std::size_t i = 0; i < W; ++i) out[i] = a[i] & b[i];
    return out;
}

template <std::size_t W>
line<W> operator|(const line<W>& a, const line<W>& b) {
    line<W> out{};
    for (std::size_t i = 0; i < W; ++i) out[i] = a[i] | b[i];
    return out;
}

template <std::size_t W>
line<W> operator~(const line<W>& a) {
    line<W> out{};
    for (std::size_t i = 0; i < W; ++i) out[i] = ~a[i];
    return out;
}

template <std::size_t W>
void set_bit(line<W>& x, std::size_t module, bool dark) {
    const std::size_t p = module + pad;
    const std::uint64_t bit = std::uint64_t(1) << (p % 64);
    x[p / 64] = dark ? x[p / 64] | bit : x[p / 64] & ~bit;
}

template <std::size_t W>
bool empty(const line<W>& x) {
    std::uint64_t any = 0;
    for (const std::uint64_t w : x) any |= w;
    return any == 0;
}

// The set bits of a word by adding neighbouring fields (the processor's own
// instruction is not in the baseline x86-64 set, and the library call costs
// more); most words of the rules' results are empty.
template <std::size_t W>
long count(const line<W>& x) {
    long n = 0;
    for (std::uint64_t w : x) {
        if (w == 0) continue;
        w -= (w >> 1) & 0x5555555555555555U;
        w = (w & 0x3333333333333333U) + ((w >> 2) & 0x3333333333333333U);
        w = (w + (w >> 4)) & 0x0F0F0F0F0F0F0F0FU;
        n += long((w * 0x0101010101010101U) >> 56);
    }
    return n;
}

// Runs of five or more of the set bits: 3 points and 1 more for each module
// past five, that is, the run's length less 2: the starts of five set bits
// in a row (length - 4 of them) and 2 more for each run.
template <std::size_t W>
long run_points(const line<W>& x) {
    const line<W> five = x & shifted_down(x, 1) & shifted_down(x, 2) & shifted_down(x, 3) & shifted_down(x, 4);
    if (empty(five)) return 0;
    const line<W> first = five & ~shifted_up(five, 1);
    return count(five) + 2 * count(first);
}

// dark, light, dark x3, light, dark, with four light modules (or the line's
// end) before or after it.
template <std::size_t W>
long finder_points_of(const line<W>& dark) {
    const line<W> light = ~dark;
    const line<W> core = dark & shifted_down(light, 1) & shifted_down(dark, 2) & shifted_down(dark, 3) &
                         shifted_down(dark, 4) & shifted_down(light, 5) & shifted_down(dark, 6);
    if (empty(core)) return 0;  // the common case
    const line<W> before = shifted_up(light, 1) & shifted_up(light, 2) & shifted_up(light, 3) & shifted_up(light, 4);
    const line<W> after =
        shifted_down(light, 7) & shifted_down(light, 8) & shifted_down(light, 9) & shifted_down(light, 10);
    return finder_points * count(core & (before | after));
}

template <std::size_t W>
long line_points(const line<W>& dark, const line<W>& inside) {
    return run_points(dark) + run_points(~dark & inside) + finder_points_of(dark);
}

// Whether mask 0-7 flips each module of a line, for lines 0-11 (the masks
// repeat every 12 lines and, along a line, every 6 modules); `across`: the
// line is a column, its modules the rows. Made for the largest size; a
// smaller symbol takes the first words of each.
using mask_lines = std::array<std::array<line<most_words>, 12>, 8>;
mask_lines flip_lines(bool across) {
    mask_lines lines{};
    for (int mask = 0; mask < 8; ++mask)
        for (std::size_t l = 0; l < 12; ++l) {
            std::array<bool, 12> period{};
            for (std::size_t k = 0; k < 12; ++k) period[k] = across ? mask_flips(mask, k, l) : mask_flips(mask, l, k);
            for (std::size_t k = 0; k < most_modules; ++k)
                if (period[k % 12]) set_bit(lines[std::size_t(mask)][l], k, true);
        }
    return lines;
}

template <std::size_t W>
struct lines_of {
    std::array<line<W>, most_modules> rows{}, columns{};
};

// The dark modules of the matrix as rows and columns, and those that no
// fixed pattern takes (which a mask flips).
template <std::size_t W>
void fill(const module_matrix& m, lines_of<W>& dark, lines_of<W>& open) {
    for (std::size_t r = 0; r < m.rows(); ++r)
        for (std::size_t c = 0; c < m.columns(); ++c) {
            const std::uint64_t is_dark = m.dark(r, c) ? 1 : 0, is_open = m.fixed(r, c) ? 0 : 1;
            const std::size_t along = c + pad, across = r + pad;
            dark.rows[r][along / 64] |= is_dark << (along % 64);
            open.rows[r][along / 64] |= is_open << (along % 64);
            dark.columns[c][across / 64] |= is_dark << (across % 64);
            open.columns[c][across / 64] |= is_open << (across % 64);
        }
}

// A line's modules that the mask flips: those of `open`, where the pattern says so.
template <std::size_t W>
line<W> flipped(const line<W>& base, const line<most_words>& pattern, const line<W>& open) {
    line<W> out{};
    for (std::size_t i = 0; i < W; ++i) out[i] = base[i] ^ (pattern[i] & open[i]);
    return out;
}

// The 2 x 2 blocks of one colour: 3 points each.
template <std::size_t W>
long block_points_of(const lines_of<W>& masked, std::size_t size, const line<W>& inside) {
    const line<W> pairs_inside = inside & shifted_down(inside, 1);
    long score = 0;
    for (std::size_t r = 0; r + 1 < size; ++r) {
        const line<W> both_dark = masked.rows[r] & masked.rows[r + 1];
        const line<W> both_light = ~masked.rows[r] & ~masked.rows[r + 1] & inside;
        score += block_points * count(((both_dark & shifted_down(both_dark, 1)) |
                                       (both_light & shifted_down(both_light, 1))) & pairs_inside);
    }
    return score;
}

// The lines' points added to `score` one line at a time, stopping once it
// reaches `bound` (a mask that scores as much as an earlier one is not taken).
template <std::size_t W>
long lines_points(const std::array<line<W>, most_modules>& lines, std::size_t size, const line<W>& inside, long score,
                  long bound) {
    for (std::size_t k = 0; k < size && score < bound; ++k) score += line_points(lines[k], inside);
    return score;
}

// The mask's rows (or columns) with the format information written in.
template <std::size_t W>
void mask_lines_of(std::array<line<W>, most_modules>& masked, const std::array<line<W>, most_modules>& base,
                   const std::array<line<W>, most_modules>& open, const std::array<line<most_words>, 12>& flips,
                   std::size_t size) {
    for (std::size_t k = 0; k < size; ++k) masked[k] = flipped(base[k], flips[k % 12], open[k]);
}

// The score of each mask is summed from its cheapest parts (dark balance,
// blocks, rows, columns) and left as soon as it reaches the best so far.
template <std::size_t W>
int lowest_penalty_mask_in(const module_matrix& unmasked, ecc_kind level) {
    static const mask_lines row_flips = flip_lines(false), column_flips = flip_lines(true);
    constexpr long unbounded = std::numeric_limits<long>::max();
    const std::size_t size = unmasked.rows();
    line<W> inside{};
    for (std::size_t k = 0; k < size; ++k) set_bit(inside, k, true);
    lines_of<W> base, open, masked;
    fill(unmasked, base, open);
    const long total = long(size * size);
    const std::array<format_module, 30> format = format_modules(size);
    int best_mask = 0;
    long best = unbounded;
    for (int mask = 0; mask < 8; ++mask) {
        mask_lines_of(masked.rows, base.rows, open.rows, row_flips[std::size_t(mask)], size);
        const unsigned bits = format_bits(level, mask);
        for (const format_module& f : format) set_bit(masked.rows[f.row], f.column, ((bits >> f.bit) & 1U) != 0);
        long dark = 0;
        for (std::size_t k = 0; k < size; ++k) dark += count(masked.rows[k]);
        long score = std::labs(dark * 2 - total) * 10 / total * balance_points;
        score += block_points_of(masked, size, inside);
        score = lines_points(masked.rows, size, inside, score, best);
        if (score >= best) continue;
        mask_lines_of(masked.columns, base.columns, open.columns, column_flips[std::size_t(mask)], size);
        for (const format_module& f : format) set_bit(masked.columns[f.column], f.row, ((bits >> f.bit) & 1U) != 0);
        score = lines_points(masked.columns, size, inside, score, best);
        if (score < best) {
            best = score;
            best_mask = mask;
        }
    }
    return best_mask;
}

}  // namespace

int lowest_penalty_mask(const module_matrix& unmasked, ecc_kind level) {
    const std::size_t bits = unmasked.rows() + 2 * pad;
    if (bits <= 64) return lowest_penalty_mask_in<1>(unmasked, level);
    if (bits <= 128) return lowest_penalty_mask_in<2>(unmasked, level);
    return lowest_penalty_mask_in<most_words>(unmasked, level);
}

}  // namespace ulvetraku::qr
