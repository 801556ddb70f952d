#include "symbologies/qr_tables.h"

#include <array>

namespace ulvetraku::qr {

namespace {

// Error correction codewords per block (ISO/IEC 18004 Table 9); a row per
// level in the order L, M, Q, H, a column per version 1 to 40.
constexpr std::array<std::array<int, 40>, 4> correction_codewords{{
    {7,  10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
}};

// Error correction blocks (ISO/IEC 18004 Table 9); a row per level L, M, Q,
// H, a column per version 1 to 40.
constexpr std::array<std::array<int, 40>, 4> blocks{{
    {1, 1, 1, 1, 1, 2, 2, 2, 2, 4,  4,  4,  4,  4,  6,  6,  6,  6,  7,  8,
     8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {1,  1,  1,  2,  2,  4,  4,  4,  5,  5,  5,  8,  9,  9,  10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {1,  1,  2,  2,  4,  4,  6,  6,  8,  8,  8,  10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {1,  1,  2,  4,  4,  4,  5,  6,  8,  8,  11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81},
}};

// Character count bits (ISO/IEC 18004 Table 3); a row per mode (numeric,
// alphanumeric, byte, Kanji), a column per version range 1-9, 10-26, 27-40.
constexpr std::array<std::array<int, 3>, 4> character_count_bits{
    {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}, {8, 10, 12}}};

int version_range(int version) { return version <= 9 ? 0 : version <= 26 ? 1 : 2; }

}  // namespace

// The modules left for codewords: the whole square less the finders with
// their separators and the format information, the timing patterns, the
// alignment patterns and, from version 7, the two version information blocks.
int total_codewords(int version) {
    int modules = size_of(version) * size_of(version) - 3 * 64 - 31 - 2 * (size_of(version) - 16);
    if (version >= 2) {
        const int n = version / 7 + 2;
        modules -= 25 * (n * n - 3) - 10 * (n - 2);  // the timing patterns cross 2(n - 2) of them
    }
    if (version >= 7) modules -= 36;
    return modules / 8;
}

int correction_per_block(int version, ecc_kind level) { return correction_codewords[level][version - 1]; }
int block_count(int version, ecc_kind level) { return blocks[level][version - 1]; }
int data_codewords(int version, ecc_kind level) {
    return total_codewords(version) - correction_per_block(version, level) * block_count(version, level);
}

// Evenly spaced from 6 to the size less 7, the steps even, the first step
// taking what does not divide evenly (ISO/IEC 18004 Table E.1).
std::vector<int> alignment_positions(int version) {
    if (version == 1) return {};
    const int count = version / 7 + 2;
    const int step = version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
    std::vector<int> positions(std::size_t(count), 6);
    for (int i = count - 1, p = size_of(version) - 7; i >= 1; --i, p -= step) positions[std::size_t(i)] = p;
    return positions;
}

int count_bits(mode m, int version) { return character_count_bits[std::size_t(m)][std::size_t(version_range(version))]; }

unsigned mode_indicator(mode m) {
    switch (m) {
        case mode::numeric: return 0b0001;
        case mode::alphanumeric: return 0b0010;
        case mode::byte: return 0b0100;
        case mode::kanji: return 0b1000;
    }
    return 0;
}

// L 01, M 00, Q 11, H 10.
unsigned level_bits(ecc_kind level) {
    constexpr std::array<unsigned, 4> bits{0b01, 0b00, 0b11, 0b10};
    return bits[std::size_t(level)];
}

}  // namespace ulvetraku::qr
