#pragma once
// Data Matrix ECC 200 encodation: the bytes of a code as data codewords in
// ASCII, C40, Text, X12, EDIFACT and Base 256, switching between them where
// that gives the fewest codewords (a shortest path over the encodations'
// states, character by character), and the padding that fills a symbol.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ulvetraku::data_matrix {

struct encodation {
    std::vector<std::uint8_t> codewords;
    // The index of the unlatch that ends the last C40, Text or X12 segment
    // when at most one codeword follows it, or -1: where the symbol has one
    // codeword or none left after the last triplet, the decoder returns to
    // ASCII by itself, and the unlatch goes.
    std::ptrdiff_t last_unlatch = -1;
};

// `eci` (0: none) and `gs1` (FNC1 first, GS as FNC1) go first.
encodation encode_data(std::string_view bytes, int eci, bool gs1);

// The codewords filled to `capacity` with pad codewords.
std::vector<std::uint8_t> padded(encodation e, std::size_t capacity);

// Whether a symbol of `capacity` data codewords holds the encodation.
bool fits(const encodation& e, std::size_t capacity);
// The fewest codewords that hold it.
std::size_t least_capacity(const encodation& e);

// Encodation codewords.
inline constexpr std::uint8_t pad = 129, latch_c40 = 230, latch_base256 = 231, fnc1 = 232, upper_shift = 235,
                              latch_x12 = 238, latch_text = 239, latch_edifact = 240, eci_designator = 241,
                              unlatch = 254;

}  // namespace ulvetraku::data_matrix
