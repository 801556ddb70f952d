#pragma once
// Data Matrix ECC 200 symbol sizes: rows and columns, data regions, the data
// and error correction codewords, and how the blocks interleave.
#include "symbologies/symbol_options.h"

#include <span>

namespace ulvetraku::data_matrix {

struct symbol_size {
    dm_size_kind kind;
    int rows, columns;                // modules, finder and timing patterns included
    int region_rows, region_columns;  // the data regions' modules, without their patterns
    int regions_down, regions_across;
    int data_codewords, correction_codewords;  // in all blocks together
    int blocks;
    bool square() const { return rows == columns; }
    // The mapping matrix: the data regions side by side without their patterns.
    int mapping_rows() const { return region_rows * regions_down; }
    int mapping_columns() const { return region_columns * regions_across; }
};

// All 30 sizes, the squares and then the rectangles, each group from the smallest.
std::span<const symbol_size> symbol_sizes();
const symbol_size* size_of(dm_size_kind kind);

}  // namespace ulvetraku::data_matrix
