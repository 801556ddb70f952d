#pragma once
// Deflate blocks with dynamic Huffman codes (RFC 1951, BTYPE 2), each coded
// with the codes that fit its own literals and copies best.
#include <cstdint>
#include <span>
#include <string>

namespace lcl {

// A literal byte (distance 0), or a copy of `length` bytes (3 to 258) from
// `distance` bytes back (1 to 32768).
struct DeflateToken {
    std::uint16_t length_or_literal;
    std::uint16_t distance;
};

// Bits appended to a string, least significant bit first.
class BitWriter {
public:
    explicit BitWriter(std::string& out) : out_(out) {}

    // Appends the low `count` bits of `bits`, count at most 32.
    void put(std::uint32_t bits, int count) {
        pending_ |= std::uint64_t(bits) << filled_;
        filled_ += count;
        if (filled_ >= 32) {
            for (int byte = 0; byte < 4; ++byte, pending_ >>= 8) out_ += char(pending_ & 0xFF);
            filled_ -= 32;
        }
    }

    // Appends the bits still pending, the last byte padded with zeros.
    void flush() {
        for (; filled_ > 0; filled_ -= 8, pending_ >>= 8) out_ += char(pending_ & 0xFF);
        filled_ = 0;
    }

private:
    std::string& out_;
    std::uint64_t pending_ = 0;
    int filled_ = 0;
};

// Writes the tokens as one block, the stream's last if `last`.
void WriteDynamicBlock(BitWriter& out, std::span<const DeflateToken> tokens, bool last);

}  // namespace lcl
