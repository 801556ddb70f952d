// The penalty score by which the QR Code encoder chooses its mask: runs of
// five or more modules of one colour, 2 x 2 blocks of one colour, finder-like
// 1:1:3:1:1 patterns with four light modules on one side, and the distance
// of the dark share from one half.
#include "symbologies/qr_code.h"

#include <cstdlib>

namespace ulvetraku::qr {

namespace {

constexpr long run_base = 3, block_points = 3, finder_points = 40, balance_points = 10;

// One row or column: module k of line `line`, light outside the symbol.
struct line_view {
    const module_matrix& m;
    bool across;  // a column
    std::size_t line;
    long size() const { return long(m.rows()); }
    bool dark(long k) const {
        if (k < 0 || k >= size()) return false;
        return across ? m.dark(std::size_t(k), line) : m.dark(line, std::size_t(k));
    }
};

long run_penalty(const line_view& v) {
    long score = 0, run = 0;
    for (long k = 0; k <= v.size(); ++k) {
        if (k < v.size() && k > 0 && v.dark(k) == v.dark(k - 1)) {
            ++run;
            continue;
        }
        if (run >= 5) score += run_base + run - 5;
        run = 1;
    }
    return score;
}

// dark, light, dark x3, light, dark, with four light modules before or after.
long finder_penalty(const line_view& v) {
    constexpr bool core[7] = {true, false, true, true, true, false, true};
    long score = 0;
    for (long k = 0; k + 7 <= v.size(); ++k) {
        bool matches = true;
        for (long i = 0; i < 7 && matches; ++i) matches = v.dark(k + i) == core[i];
        if (!matches) continue;
        bool light_before = true, light_after = true;
        for (long i = 1; i <= 4; ++i) {
            light_before = light_before && !v.dark(k - i);
            light_after = light_after && !v.dark(k + 6 + i);
        }
        if (light_before || light_after) score += finder_points;
    }
    return score;
}

}  // namespace

long penalty(const module_matrix& m) {
    long score = 0;
    for (std::size_t line = 0; line < m.rows(); ++line)
        for (const bool across : {false, true}) {
            const line_view v{m, across, line};
            score += run_penalty(v) + finder_penalty(v);
        }
    long dark = 0;
    for (std::size_t r = 0; r < m.rows(); ++r)
        for (std::size_t c = 0; c < m.columns(); ++c) {
            dark += m.dark(r, c) ? 1 : 0;
            if (r + 1 < m.rows() && c + 1 < m.columns() && m.dark(r, c) == m.dark(r + 1, c) &&
                m.dark(r, c) == m.dark(r, c + 1) && m.dark(r, c) == m.dark(r + 1, c + 1))
                score += block_points;
        }
    const long total = long(m.rows() * m.columns());
    score += std::labs(dark * 2 - total) * 10 / total * balance_points;
    return score;
}

}  // namespace ulvetraku::qr
