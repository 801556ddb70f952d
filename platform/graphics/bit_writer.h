#pragma once
// Bits appended to a string, least significant bit first, as deflate sends them.
#include <cstdint>
#include <string>

namespace lcl {

class BitWriter {
public:
    explicit BitWriter(std::string& out) : out_(out) {}

    // Appends the low `count` bits of `bits`, count at most 32.
    void put(std::uint32_t bits, int count) {
        pending_ |= std::uint64_t(bits) << filled_;
        filled_ += count;
        if (filled_ >= 32) {
            const char bytes[4] = {char(pending_), char(pending_ >> 8), char(pending_ >> 16), char(pending_ >> 24)};
            out_.append(bytes, 4);
            pending_ >>= 32;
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

}  // namespace lcl
