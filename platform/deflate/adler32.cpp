#include "platform/deflate/adler32.h"

#include "platform/deflate/avx2.h"
#include "platform/deflate/constants.h"

#include <algorithm>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace lcl::deflate {

namespace {

// The sums of at most adler_bytes_per_piece bytes, a loop without a carried
// dependency from byte to byte. The products of two 16-bit numbers summed
// in 32 bits are what vector multiply-add instructions do, so the compiler
// handles eight or more bytes at a time.
[[gnu::always_inline]] inline adler_sums piece_sums_loop(const unsigned char* data, std::size_t size) {
    std::int32_t a = 0, b = 0;
    for (std::size_t i = 0; i < size; ++i) {
        a += data[i];
        b += std::int16_t(size - i) * std::int16_t(data[i]);
    }
    return {std::uint32_t(a) % adler_modulus, std::uint32_t(b) % adler_modulus};
}

// The same sums in AVX2 where the processor has it, 32 bytes at a time:
// a block adds its byte sum to a, and to b the a it started from 32 times
// over and its bytes weighted 32 down to 1.
#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2")]] adler_sums piece_sums_avx2(const unsigned char* data, std::size_t size) {
    const __m256i weights = _mm256_setr_epi8(32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15,
                                             14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
    const __m256i zero = _mm256_setzero_si256(), ones = _mm256_set1_epi16(1);
    __m256i a = zero, a_before_blocks = zero, weighted = zero;  // a in 64-bit lanes, weighted in 32-bit lanes
    std::size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
        a_before_blocks = _mm256_add_epi64(a_before_blocks, a);
        a = _mm256_add_epi64(a, _mm256_sad_epu8(bytes, zero));
        weighted = _mm256_add_epi32(weighted, _mm256_madd_epi16(_mm256_maddubs_epi16(bytes, weights), ones));
    }
    alignas(32) std::uint64_t a_lanes[4], before_lanes[4];
    alignas(32) std::uint32_t weighted_lanes[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(a_lanes), a);
    _mm256_store_si256(reinterpret_cast<__m256i*>(before_lanes), a_before_blocks);
    _mm256_store_si256(reinterpret_cast<__m256i*>(weighted_lanes), weighted);
    std::uint64_t sum_a = 0, sum_b = 0;
    for (int lane = 0; lane < 4; ++lane) {
        sum_a += a_lanes[lane];
        sum_b += 32 * before_lanes[lane];
    }
    for (const std::uint32_t w : weighted_lanes) sum_b += w;
    for (; i < size; ++i) {
        sum_a += data[i];
        sum_b += sum_a;
    }
    return {std::uint32_t(sum_a % adler_modulus), std::uint32_t(sum_b % adler_modulus)};
}

adler_sums piece_sums(const unsigned char* data, std::size_t size) {
    return avx2_usable() ? piece_sums_avx2(data, size) : piece_sums_loop(data, size);
}
#else
adler_sums piece_sums(const unsigned char* data, std::size_t size) { return piece_sums_loop(data, size); }
#endif

}  // namespace

adler_sums adler_of(const unsigned char* data, std::size_t size) {
    adler_sums sums;
    for (std::size_t done = 0; done < size; done += adler_bytes_per_piece) {
        const std::size_t piece = std::min(adler_bytes_per_piece, size - done);
        sums = adler_append(sums, piece_sums(data + done, piece), piece);
    }
    return sums;
}

adler_sums adler_append(adler_sums sums, adler_sums part, std::size_t part_size) {
    const std::uint64_t size = part_size % adler_modulus;
    return {std::uint32_t((sums.a + part.a) % adler_modulus), std::uint32_t((sums.b + size * sums.a + part.b) % adler_modulus)};
}

adler_sums adler_repeat(adler_sums part, std::size_t part_size, std::size_t times) {
    // The copies before each copy number 0 + 1 + ... + (times - 1) in all:
    // times * (times - 1) / 2, its halving done on the even factor.
    const std::uint64_t even = times % 2 == 0 ? times / 2 : (times - 1) / 2;
    const std::uint64_t odd = times % 2 == 0 ? times - 1 : times;
    const std::uint64_t copies_before = (even % adler_modulus) * (odd % adler_modulus) % adler_modulus;
    const std::uint64_t count = times % adler_modulus, size = part_size % adler_modulus;
    return {std::uint32_t(count * part.a % adler_modulus),
            std::uint32_t((count * part.b + copies_before * size % adler_modulus * part.a) % adler_modulus)};
}

}  // namespace lcl::deflate
