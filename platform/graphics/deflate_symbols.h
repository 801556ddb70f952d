#pragma once
// The symbols deflate codes copies with (RFC 1951, 3.2.5): a length symbol
// (257 to 285) or a distance symbol (0 to 29), each followed by extra bits
// that tell the length or distance from the symbol's first one.
#include <array>
#include <bit>
#include <cstdint>

namespace lcl {

constexpr int literal_length_symbols = 286;  // literals 0-255, end of block 256, lengths 257-285
constexpr int distance_symbols = 30;
constexpr int first_length_symbol = 257;

constexpr std::array<std::uint16_t, 29> length_base = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> length_extra_bits = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                            2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, distance_symbols> distance_base = {
    1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, distance_symbols> distance_extra_bits = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The length symbol of each copy length, 3 to 258, less first_length_symbol.
constexpr std::array<std::uint8_t, 259> length_symbol_of = [] {
    std::array<std::uint8_t, 259> symbol{};
    for (std::size_t code = 0; code < length_base.size(); ++code)
        for (unsigned length = length_base[code]; length < 259u && (code + 1 == length_base.size() || length < length_base[code + 1]); ++length)
            symbol[length] = std::uint8_t(code);
    return symbol;
}();

// The distance symbol of a distance, 1 to 32768: distances 1 to 4 have one
// each; above, each power of two is split in two symbols.
constexpr int distance_symbol_of(unsigned distance) {
    const unsigned above_min = distance - 1;
    const int magnitude = std::bit_width(above_min | 2) - 1;
    return above_min < 2 ? int(above_min) : 2 * magnitude + int(above_min >> (magnitude - 1) & 1);
}

}  // namespace lcl
