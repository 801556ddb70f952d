#pragma once
// Data Matrix ECC 200 encodation: the bytes of a code as data codewords in
// ASCII, C40, Text, X12, EDIFACT and Base 256, switching between them where
// that gives the fewest codewords (a shortest path over the encodations'
// states, character by character), and the padding that fills a symbol.
#include <cstdint>
#include <string_view>
#include <vector>

namespace ulvetraku::data_matrix {

struct encodation {
    std::vector<std::uint8_t> codewords;
    // The codewords end in C40, Text or X12 with an unlatch that a symbol
    // ending right there, or one codeword later, does without.
    bool unlatch_at_end = false;
};

// `eci` (0: none) and `gs1` (FNC1 first, GS as FNC1) go first.
encodation encode_data(std::string_view bytes, int eci, bool gs1);

// The codewords filled to `capacity` with pad codewords.
std::vector<std::uint8_t> padded(encodation e, std::size_t capacity);

// The smallest count of codewords the encodation fits in.
std::size_t least_capacity(const encodation& e);

// Encodation codewords.
inline constexpr std::uint8_t pad = 129, latch_c40 = 230, latch_base256 = 231, fnc1 = 232, upper_shift = 235,
                              latch_x12 = 238, latch_text = 239, latch_edifact = 240, eci_designator = 241,
                              unlatch = 254;

}  // namespace ulvetraku::data_matrix
