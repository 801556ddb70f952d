#include "platform/graphics/adler32.h"

#include <algorithm>

namespace lcl {

namespace {

constexpr std::uint32_t modulus = 65521;

// The most bytes summed in one piece: b reaches 255 * n * (n + 1) / 2, which
// for n = 4096 stays below 2^31, and the weights n - i fit 16 bits.
constexpr std::size_t bytes_per_piece = 4096;

// The sums of at most bytes_per_piece bytes, a loop without a carried
// dependency from byte to byte. The products of two 16-bit numbers summed
// in 32 bits are what vector multiply-add instructions do, so the compiler
// handles eight or more bytes at a time.
AdlerSums piece_sums(const unsigned char* data, std::size_t size) {
    std::int32_t a = 0, b = 0;
    for (std::size_t i = 0; i < size; ++i) {
        a += data[i];
        b += std::int16_t(size - i) * std::int16_t(data[i]);
    }
    return {std::uint32_t(a) % modulus, std::uint32_t(b) % modulus};
}

}  // namespace

AdlerSums AdlerOf(const unsigned char* data, std::size_t size) {
    AdlerSums sums;
    for (std::size_t done = 0; done < size; done += bytes_per_piece) {
        const std::size_t piece = std::min(bytes_per_piece, size - done);
        sums = AdlerAppend(sums, piece_sums(data + done, piece), piece);
    }
    return sums;
}

AdlerSums AdlerAppend(AdlerSums sums, AdlerSums part, std::size_t part_size) {
    const std::uint64_t size = part_size % modulus;
    return {std::uint32_t((sums.a + part.a) % modulus), std::uint32_t((sums.b + size * sums.a + part.b) % modulus)};
}

AdlerSums AdlerRepeat(AdlerSums part, std::size_t part_size, std::size_t times) {
    // The copies before each copy number 0 + 1 + ... + (times - 1) in all:
    // times * (times - 1) / 2, its halving done on the even factor.
    const std::uint64_t even = times % 2 == 0 ? times / 2 : (times - 1) / 2;
    const std::uint64_t odd = times % 2 == 0 ? times - 1 : times;
    const std::uint64_t copies_before = (even % modulus) * (odd % modulus) % modulus;
    const std::uint64_t count = times % modulus, size = part_size % modulus;
    return {std::uint32_t(count * part.a % modulus),
            std::uint32_t((count * part.b + copies_before * size % modulus * part.a) % modulus)};
}

}  // namespace lcl
