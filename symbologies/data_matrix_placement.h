#pragma once
// Data Matrix ECC 200 module placement: where each bit of each codeword goes
// in the mapping matrix (the data regions side by side), by the diagonal
// "utah" shapes and the four corner shapes, and which modules of the
// mapping matrix are left for the fixed pattern in its lower right corner.
#include <cstddef>
#include <vector>

namespace ulvetraku::data_matrix {

// For each module of the mapping matrix (row by row): the codeword index
// times 8 plus the bit (0 the most significant), or -1 where no codeword
// reaches (the lower right corner, dark at its upper left and lower right).
// The last one made on a thread is kept, as symbols of one size in a row
// take the same; the reference holds until the thread asks for another size.
const std::vector<int>& placement(int rows, int columns);

}  // namespace ulvetraku::data_matrix
