#pragma once
// Deflate blocks with dynamic Huffman codes (RFC 1951, BTYPE 2), each coded
// with the codes that fit its own literals and copies best.
#include "platform/deflate/bit_writer.h"
#include "platform/deflate/constants.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lcl::deflate {

// The literals and copies of a block, taken as symbols, with how often each
// symbol occurs.
class deflate_block {
public:
    explicit deflate_block(std::size_t expected_tokens) { tokens_.reserve(expected_tokens); }

    std::size_t size() const { return tokens_.size(); }

    void literal(unsigned char byte) {
        tokens_.push_back({byte, 0, no_distance, 0});
        ++literal_length_frequency_[byte];
    }

    // A copy of `length` bytes (3 to 258) from `distance` bytes back (1 to 32768).
    void copy(unsigned length, unsigned distance) {
        const int length_code = length_symbol_of[length];
        const int distance_code = distance_symbol_of(distance);
        tokens_.push_back({std::uint16_t(first_length_symbol + length_code), std::uint16_t(length - length_base[length_code]),
                           std::uint16_t(distance_code), std::uint16_t(distance - distance_base[distance_code])});
        ++literal_length_frequency_[first_length_symbol + length_code];
        ++distance_frequency_[distance_code];
    }

    // Writes the block, the stream's last if `last`, and empties it.
    void write(bit_writer& out, bool last);

private:
    // A literal or a copy as its symbols and their extra bits; a literal has
    // the distance symbol no_distance, which has no code.
    struct token {
        std::uint16_t literal_length;
        std::uint16_t length_extra;
        std::uint16_t distance;
        std::uint16_t distance_extra;
    };
    static constexpr std::uint16_t no_distance = distance_symbols;

    std::vector<token> tokens_;
    std::array<std::uint32_t, literal_length_symbols> literal_length_frequency_{};
    std::array<std::uint32_t, distance_symbols> distance_frequency_{};
};

}  // namespace lcl::deflate
