#pragma once
// Prefix codes as deflate sends them (RFC 1951, 3.2.2): code lengths built
// from symbol frequencies, none longer than a limit, and the canonical codes
// of those lengths.
#include <array>
#include <cstdint>
#include <span>

namespace lcl::deflate {

// The most symbols of a deflate alphabet: literals and lengths.
constexpr int huffman_max_symbols = 286;

struct huffman_code {
    std::array<std::uint8_t, huffman_max_symbols> lengths{};  // 0 for a symbol without a code
    // Bit-reversed: deflate sends a code from its first bit, and the bit
    // writer sends the least significant bit first.
    std::array<std::uint16_t, huffman_max_symbols> codes{};
};

// A complete code for the alphabet of frequencies.size() symbols (at most
// huffman_max_symbols, at least 2; each frequency below 2^23), the frequent
// symbols given the short codes.
// Every used symbol has a code; when fewer than two are used, unused ones are
// given codes too, since a decoder may refuse a code of a single symbol.
huffman_code build_huffman_code(std::span<const std::uint32_t> frequencies, int max_bits);

}  // namespace lcl::deflate
