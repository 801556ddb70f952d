#pragma once
// A stream of bits, most significant first, as 2-D symbologies build their
// data codewords from segments of varying bit lengths, and read them back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ulvetraku {

class bit_stream {
public:
    // The low `count` bits of `value`, most significant first.
    void append(std::uint32_t value, unsigned count);
    std::size_t size() const { return size_; }
    // The bits packed into bytes, the last one filled with zeros.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;  // the bits so far, the last byte's unused bits zero
    std::size_t size_ = 0;
};

// Reads bits from bytes, most significant first; past the end it gives zeros.
class bit_reader {
public:
    explicit bit_reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    std::uint32_t read(unsigned count);
    std::size_t left() const { return bytes_.size() * 8 - std::min(position_, bytes_.size() * 8); }
    // A read went past the end.
    bool overrun() const { return position_ > bytes_.size() * 8; }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t position_ = 0;
};

}  // namespace ulvetraku
