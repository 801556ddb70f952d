#pragma once
// The Data Matrix ECC 200 encoder: the code's data codewords by the fewest
// codewords encodation, the smallest size of the chosen shape that holds them
// (or the size asked for), Reed-Solomon blocks interleaved, the codewords
// placed in the mapping matrix and the data regions framed by their finder
// and timing patterns.
#include "symbologies/data_matrix_encodation.h"
#include "symbologies/data_matrix_tables.h"
#include "symbologies/module_matrix.h"
#include "symbologies/symbol_text.h"

#include <string>

namespace ulvetraku::data_matrix {

struct plan {
    symbol_bytes text;
    encodation data;
    const symbol_size* size = nullptr;  // none: no size holds the data
    std::string error;                  // without the symbology's name
};

plan plan_symbol(std::string_view code, const symbol_options& options);

// Data codewords padded to the size, then the error correction codewords;
// codeword i of each kind belongs to block i mod blocks.
std::vector<std::uint8_t> final_codewords(const plan& p);

module_matrix symbol_matrix(const plan& p);

// The mapping matrix of a symbol: its data regions side by side, without
// their patterns; symbol_of frames a mapping matrix with them.
module_matrix mapping_of(const module_matrix& symbol, const symbol_size& size);
module_matrix symbol_of(const module_matrix& mapping, const symbol_size& size);

}  // namespace ulvetraku::data_matrix

namespace ulvetraku::encoders {
// The pattern string of the Data Matrix symbol of `code` (module_matrix's form); empty when no size holds it.
std::string encode_datamatrix(std::string code, const symbol_options& options);
}  // namespace ulvetraku::encoders
