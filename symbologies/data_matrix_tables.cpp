#include "symbologies/data_matrix_tables.h"

#include <array>

namespace ulvetraku::data_matrix {

namespace {

// ISO/IEC 16022 Table 7: a row per size: the size, symbol rows and columns,
// data region rows and columns, regions down and across, data codewords,
// error correction codewords, interleaved blocks.
constexpr std::array<symbol_size, 30> sizes{{
    {dm_10x10, 10, 10, 8, 8, 1, 1, 3, 5, 1},
    {dm_12x12, 12, 12, 10, 10, 1, 1, 5, 7, 1},
    {dm_14x14, 14, 14, 12, 12, 1, 1, 8, 10, 1},
    {dm_16x16, 16, 16, 14, 14, 1, 1, 12, 12, 1},
    {dm_18x18, 18, 18, 16, 16, 1, 1, 18, 14, 1},
    {dm_20x20, 20, 20, 18, 18, 1, 1, 22, 18, 1},
    {dm_22x22, 22, 22, 20, 20, 1, 1, 30, 20, 1},
    {dm_24x24, 24, 24, 22, 22, 1, 1, 36, 24, 1},
    {dm_26x26, 26, 26, 24, 24, 1, 1, 44, 28, 1},
    {dm_32x32, 32, 32, 14, 14, 2, 2, 62, 36, 1},
    {dm_36x36, 36, 36, 16, 16, 2, 2, 86, 42, 1},
    {dm_40x40, 40, 40, 18, 18, 2, 2, 114, 48, 1},
    {dm_44x44, 44, 44, 20, 20, 2, 2, 144, 56, 1},
    {dm_48x48, 48, 48, 22, 22, 2, 2, 174, 68, 1},
    {dm_52x52, 52, 52, 24, 24, 2, 2, 204, 84, 2},
    {dm_64x64, 64, 64, 14, 14, 4, 4, 280, 112, 2},
    {dm_72x72, 72, 72, 16, 16, 4, 4, 368, 144, 4},
    {dm_80x80, 80, 80, 18, 18, 4, 4, 456, 192, 4},
    {dm_88x88, 88, 88, 20, 20, 4, 4, 576, 224, 4},
    {dm_96x96, 96, 96, 22, 22, 4, 4, 696, 272, 4},
    {dm_104x104, 104, 104, 24, 24, 4, 4, 816, 336, 6},
    {dm_120x120, 120, 120, 18, 18, 6, 6, 1050, 408, 6},
    {dm_132x132, 132, 132, 20, 20, 6, 6, 1304, 496, 8},
    {dm_144x144, 144, 144, 22, 22, 6, 6, 1558, 620, 10},
    {dm_8x18, 8, 18, 6, 16, 1, 1, 5, 7, 1},
    {dm_8x32, 8, 32, 6, 14, 1, 2, 10, 11, 1},
    {dm_12x26, 12, 26, 10, 24, 1, 1, 16, 14, 1},
    {dm_12x36, 12, 36, 10, 16, 1, 2, 22, 18, 1},
    {dm_16x36, 16, 36, 14, 16, 1, 2, 32, 24, 1},
    {dm_16x48, 16, 48, 14, 22, 1, 2, 49, 28, 1},
}};

}  // namespace

std::span<const symbol_size> symbol_sizes() { return sizes; }

const symbol_size* size_of(dm_size_kind kind) {
    for (const symbol_size& s : sizes)
        if (s.kind == kind) return &s;
    return nullptr;
}

}  // namespace ulvetraku::data_matrix
