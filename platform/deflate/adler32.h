#pragma once
// Adler-32 checksums (RFC 1950) assembled from the sums of their pieces, so
// that a piece met again is added from its sums without reading its bytes.
#include <cstddef>
#include <cstdint>

namespace lcl::deflate {

// The two sums of Adler-32, modulo 65521: a, the sum of the bytes, and b, the
// sum of a after each byte. The sums of bytes d[0..n) alone (counted from 0)
// are a = sum of d[i] and b = sum of (n - i) * d[i].
struct adler_sums {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
};

// The sums a checksum starts from, before its first byte.
constexpr adler_sums adler_start{1, 0};

// The sums of these bytes alone.
adler_sums adler_of(const unsigned char* data, std::size_t size);

// The sums of the bytes of `sums` followed by the part_size bytes of `part`.
adler_sums adler_append(adler_sums sums, adler_sums part, std::size_t part_size);

// The sums of `times` copies of the part_size bytes whose sums are `part`:
// each copy adds its byte sum to b once for every byte after it.
adler_sums adler_repeat(adler_sums part, std::size_t part_size, std::size_t times);

// The checksum as stored: b in the high 16 bits, a in the low.
inline std::uint32_t adler_checksum(adler_sums sums) { return sums.b << 16 | sums.a; }

}  // namespace lcl::deflate
