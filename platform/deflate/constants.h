#pragma once
// The numbers of the zlib (RFC 1950) and deflate (RFC 1951) formats that the
// encoder writes, and the encoder's own fixed choices, in one place.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace lcl::deflate {

// zlib header: deflate with a 32 KiB window, default compression, no dictionary.
constexpr char zlib_header[] = {0x78, char(0x9C)};
// Adler-32 sums are taken modulo this prime.
constexpr std::uint32_t adler_modulus = 65521;

constexpr std::size_t window_size = 32768;  // the farthest a copy reaches back
constexpr unsigned min_copy = 3;
constexpr unsigned max_copy = 258;

// Block headers (3.2.7): the dynamic block type, the code-length alphabet of
// lengths 0 to 15 and the repeat symbols 16 to 18, the longest codes, and
// the order in which a header gives the lengths of the code-length code.
constexpr int dynamic_block_type = 2;
constexpr int end_of_block = 256;
constexpr int code_length_symbols = 19;
constexpr int max_code_bits = 15;
constexpr int max_code_length_bits = 7;
constexpr std::array<std::uint8_t, code_length_symbols> code_length_order = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                              11, 4,  12, 3, 13, 2, 14, 1, 15};
// The extra bits after each code-length symbol: 2, 3 and 7 after the repeats.
constexpr std::array<int, code_length_symbols> code_length_extra_bits = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                          0, 0, 0, 0, 0, 0, 2, 3, 7};

// The symbols deflate codes copies with (3.2.5): a length symbol (257 to
// 285) or a distance symbol (0 to 29), each followed by extra bits that tell
// the length or distance from the symbol's first one.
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

// The encoder's choices: how it searches for copies and sizes its buffers.
constexpr unsigned min_hashed_copy = 4;            // the hash covers four bytes
constexpr int hash_bits = 12;
constexpr std::size_t hashed_copy_limit = 8;       // the bytes inside a shorter copy are hashed too
constexpr std::size_t tokens_per_block = 1 << 16;  // bounds the token buffer
constexpr std::size_t expected_bytes_per_token = 8;  // a first guess at the token buffer's size
constexpr std::size_t expected_compression = 16;     // room reserved for the output: a sixteenth of the input
// The most bytes an Adler-32 piece sums at once: b reaches 255 * n * (n + 1) / 2,
// which for n = 4096 stays below 2^31, and the weights n - i fit 16 bits.
constexpr std::size_t adler_bytes_per_piece = 4096;

}  // namespace lcl::deflate
