#include "symbologies/qr_code.h"

#include "symbologies/reed_solomon.h"

#include <algorithm>
#include <cstdlib>

namespace ulvetraku::qr {

namespace {

constexpr std::uint8_t pad_codewords[2] = {0xEC, 0x11};

// The finder pattern with its separator whose 7 x 7 square starts at (top, left).
void draw_finder(module_matrix& m, int top, int left) {
    const int size = int(m.rows());
    for (int dr = -1; dr <= 7; ++dr)
        for (int dc = -1; dc <= 7; ++dc) {
            const int r = top + dr, c = left + dc;
            if (r < 0 || c < 0 || r >= size || c >= size) continue;
            const int ring = std::max(std::abs(dr - 3), std::abs(dc - 3));
            m.set_fixed(std::size_t(r), std::size_t(c), ring <= 1 || ring == 3);
        }
}

void draw_alignment(module_matrix& m, int row, int column) {
    for (int dr = -2; dr <= 2; ++dr)
        for (int dc = -2; dc <= 2; ++dc)
            m.set_fixed(std::size_t(row + dr), std::size_t(column + dc), std::max(std::abs(dr), std::abs(dc)) != 1);
}

// The 18 version bits in the two 6 x 3 blocks beside the upper right and lower left finders.
void draw_version(module_matrix& m, int version) {
    const unsigned bits = version_bits(version);
    const std::size_t size = m.rows();
    for (std::size_t i = 0; i < 18; ++i) {
        const bool dark = ((bits >> i) & 1U) != 0;
        const std::size_t a = size - 11 + i % 3, b = i / 3;
        m.set_fixed(b, a, dark);
        m.set_fixed(a, b, dark);
    }
}

// The codewords' bits in two-column strips from the right, upwards and
// downwards in turn, passing over the timing column and the fixed modules.
void place_codewords(module_matrix& m, const std::vector<std::uint8_t>& codewords) {
    const int size = int(m.rows());
    std::size_t bit = 0;
    for (int right = size - 1; right >= 1; right -= 2) {
        if (right == 6) right = 5;
        const bool upward = ((right + 1) & 2) == 0;
        for (int step = 0; step < size; ++step)
            for (int j = 0; j < 2; ++j) {
                const auto column = std::size_t(right - j);
                const auto row = std::size_t(upward ? size - 1 - step : step);
                if (m.fixed(row, column) || bit >= codewords.size() * 8) continue;
                m.set(row, column, ((codewords[bit / 8] >> (7 - bit % 8)) & 1U) != 0);
                ++bit;
            }
    }
}

// One function per mask, so that its rule is not chosen again for each module.
template <int Mask>
void apply_mask_of(module_matrix& m) {
    for (std::size_t r = 0; r < m.rows(); ++r)
        for (std::size_t c = 0; c < m.columns(); ++c)
            if (!m.fixed(r, c) && mask_flips(Mask, r, c)) m.flip(r, c);
}

void apply_mask(module_matrix& m, int mask) {
    constexpr std::array<void (*)(module_matrix&), 8> masks{apply_mask_of<0>, apply_mask_of<1>, apply_mask_of<2>,
                                                            apply_mask_of<3>, apply_mask_of<4>, apply_mask_of<5>,
                                                            apply_mask_of<6>, apply_mask_of<7>};
    masks[std::size_t(mask)](m);
}

// The data codewords: the segments, up to 4 terminator bits, zeros to the
// byte, then the pad codewords in turn.
std::vector<std::uint8_t> data_codewords_of(const plan& p) {
    bit_stream bits = p.bits;
    const std::size_t capacity = std::size_t(data_codewords(p.version, p.level)) * 8;
    bits.append(0, unsigned(std::min<std::size_t>(4, capacity - bits.size())));
    std::vector<std::uint8_t> bytes = bits.bytes();
    for (std::size_t i = 0; bytes.size() < capacity / 8; ++i) bytes.push_back(pad_codewords[i % 2]);
    return bytes;
}

}  // namespace

unsigned format_bits(ecc_kind level, int mask) {
    const unsigned data = level_bits(level) << 3 | unsigned(mask);
    unsigned remainder = data;
    for (int i = 0; i < 10; ++i) remainder = (remainder << 1) ^ ((remainder >> 9) * 0x537);
    return (data << 10 | (remainder & 0x3FF)) ^ 0x5412;
}

unsigned version_bits(int version) {
    unsigned remainder = unsigned(version);
    for (int i = 0; i < 12; ++i) remainder = (remainder << 1) ^ ((remainder >> 11) * 0x1F25);
    return unsigned(version) << 12 | (remainder & 0xFFF);
}

std::array<format_module, 30> format_modules(std::size_t size) {
    std::array<format_module, 30> at{};
    std::size_t n = 0;
    for (unsigned i = 0; i <= 5; ++i) at[n++] = {i, i, 8};
    at[n++] = {6, 7, 8};
    at[n++] = {7, 8, 8};
    at[n++] = {8, 8, 7};
    for (unsigned i = 9; i < 15; ++i) at[n++] = {i, 8, 14 - i};
    for (unsigned i = 0; i < 8; ++i) at[n++] = {i, 8, size - 1 - i};
    for (unsigned i = 8; i < 15; ++i) at[n++] = {i, size - 15 + i, 8};
    return at;
}

void draw_format(module_matrix& m, ecc_kind level, int mask) {
    const unsigned bits = format_bits(level, mask);
    for (const format_module& f : format_modules(m.rows())) m.set_fixed(f.row, f.column, ((bits >> f.bit) & 1U) != 0);
    m.set_fixed(m.rows() - 8, 8, true);
}

namespace {

module_matrix drawn_function_patterns(int version) {
    const int size = size_of(version);
    module_matrix m{std::size_t(size), std::size_t(size)};
    for (int i = 0; i < size; ++i) {
        m.set_fixed(6, std::size_t(i), i % 2 == 0);
        m.set_fixed(std::size_t(i), 6, i % 2 == 0);
    }
    draw_finder(m, 0, 0);
    draw_finder(m, 0, size - 7);
    draw_finder(m, size - 7, 0);
    const std::vector<int> centres = alignment_positions(version);
    for (const int r : centres)
        for (const int c : centres) {
            const bool by_finder = (r == 6 && c == 6) || (r == 6 && c == size - 7) || (r == size - 7 && c == 6);
            if (!by_finder) draw_alignment(m, r, c);
        }
    draw_format(m, ecc_m, 0);  // reserves the format modules; the symbol's own are drawn last
    if (version >= 7) draw_version(m, version);
    return m;
}

}  // namespace

module_matrix function_patterns(int version) {
    // The last version's patterns made on a thread are kept: symbols of one version in a row take a copy.
    thread_local struct {
        int version = 0;
        module_matrix patterns;
    } last;
    if (last.version != version) {
        last.patterns = drawn_function_patterns(version);
        last.version = version;
    }
    return last.patterns;
}


std::vector<std::uint8_t> final_codewords(const plan& p) {
    const std::vector<std::uint8_t> data = data_codewords_of(p);
    const auto blocks = std::size_t(block_count(p.version, p.level));
    const auto correction = std::size_t(correction_per_block(p.version, p.level));
    const auto total = std::size_t(total_codewords(p.version));
    // The last (total mod blocks) blocks hold one data codeword more than the first ones.
    const std::size_t short_data = total / blocks - correction;
    const std::size_t long_blocks = total % blocks;
    const reed_solomon rs(qr_field(), 0, correction);
    std::vector<std::vector<std::uint8_t>> block_data, block_correction;
    for (std::size_t b = 0, at = 0; b < blocks; ++b) {
        const std::size_t length = short_data + (b >= blocks - long_blocks ? 1 : 0);
        block_data.emplace_back(data.begin() + std::ptrdiff_t(at), data.begin() + std::ptrdiff_t(at + length));
        block_correction.push_back(rs.correction(block_data.back()));
        at += length;
    }
    std::vector<std::uint8_t> out;
    out.reserve(total);
    for (std::size_t i = 0; i <= short_data; ++i)
        for (std::size_t b = 0; b < blocks; ++b)
            if (i < block_data[b].size()) out.push_back(block_data[b][i]);
    for (std::size_t i = 0; i < correction; ++i)
        for (std::size_t b = 0; b < blocks; ++b) out.push_back(block_correction[b][i]);
    return out;
}

module_matrix symbol_matrix(const plan& p, int mask) {
    module_matrix m = function_patterns(p.version);
    place_codewords(m, final_codewords(p));
    if (mask < 0) mask = lowest_penalty_mask(m, p.level);
    apply_mask(m, mask);
    draw_format(m, p.level, mask);
    return m;
}

}  // namespace ulvetraku::qr
