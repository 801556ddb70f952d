#include "symbologies/bit_stream.h"

namespace ulvetraku {

void bit_stream::append(std::uint32_t value, unsigned count) {
    for (unsigned i = count; i-- > 0; ++size_) {
        if (size_ % 8 == 0) bytes_.push_back(0);
        if (((value >> i) & 1U) != 0) bytes_.back() |= std::uint8_t(0x80U >> (size_ % 8));
    }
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
