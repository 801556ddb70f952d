#pragma once
// Bits appended to a string, least significant bit first, as deflate sends them.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace lcl::deflate {

// Each put stores eight bytes past the written ones at once and moves on by
// the whole bytes filled, so a put needs no branch. The string is kept
// longer than what is written until flush(); reserve() makes the room.
class bit_writer {
public:
    static constexpr int max_put_bits = 56;

    explicit bit_writer(std::string& out) : out_(out), size_(out.size()) {}

    // Makes room for puts of `bits` bits in all; every put needs it first.
    void reserve(std::size_t bits) {
        const std::size_t needed = size_ + bits / 8 + 2 * sizeof pending_;
        if (out_.size() < needed) out_.resize(std::max(needed, 2 * out_.size()));
    }

    // Appends the low `count` bits of `bits` (the others zero), count at most max_put_bits.
    void put(std::uint64_t bits, int count) {
        pending_ |= bits << filled_;
        filled_ += count;
        std::uint64_t bytes = pending_;
        if constexpr (std::endian::native == std::endian::big) bytes = byte_swapped(bytes);
        std::memcpy(out_.data() + size_, &bytes, sizeof bytes);
        size_ += std::size_t(filled_ / 8);
        pending_ >>= filled_ & ~7;
        filled_ &= 7;
    }

    // Appends the bits still pending, the last byte padded with zeros, and
    // gives the string its written length.
    void flush() {
        if (filled_ > 0) out_[size_++] = char(pending_ & 0xFF);
        out_.resize(size_);
        pending_ = 0;
        filled_ = 0;
    }

private:
    static std::uint64_t byte_swapped(std::uint64_t v) {
        std::uint64_t swapped = 0;
        for (int i = 0; i < 8; ++i, v >>= 8) swapped = swapped << 8 | (v & 0xFF);
        return swapped;
    }

    std::string& out_;
    std::size_t size_;  // bytes written
    std::uint64_t pending_ = 0;  // fewer than 8 bits between puts
    int filled_ = 0;
};

}  // namespace lcl::deflate
