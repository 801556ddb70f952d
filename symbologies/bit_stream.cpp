#include "symbologies/bit_stream.h"

namespace ulvetraku {

void bit_stream::append(std::uint32_t value, unsigned count) {
    for (unsigned i = count; i-- > 0;) bits_.push_back(((value >> i) & 1U) != 0);
}

std::vector<std::uint8_t> bit_stream::bytes() const {
    std::vector<std::uint8_t> out((bits_.size() + 7) / 8, 0);
    for (std::size_t i = 0; i < bits_.size(); ++i)
        if (bits_[i]) out[i / 8] |= std::uint8_t(0x80U >> (i % 8));
    return out;
}

std::uint32_t bit_reader::read(unsigned count) {
    std::uint32_t value = 0;
    for (unsigned i = 0; i < count; ++i, ++position_) {
        const bool bit = position_ < bytes_.size() * 8 && ((bytes_[position_ / 8] >> (7 - position_ % 8)) & 1U) != 0;
        value = (value << 1) | (bit ? 1U : 0U);
    }
    return value;
}

}  // namespace ulvetraku
