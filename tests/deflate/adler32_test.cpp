// Adler-32 sums against zlib's own, for sizes around the vector blocks and
// the pieces the sums are taken in, and for the bytes that push sums highest.
#include "platform/deflate/adler32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstddef>
#include <random>
#include <vector>

namespace {

// Takes the sums of data with adler_of, appends them to the starting sums as data.size() bytes,
// and reduces the result to a checksum, so the append step is checked along with the sums.
std::uint32_t ours(const std::vector<unsigned char>& data) {
    return lcl::deflate::adler_checksum(lcl::deflate::adler_append(lcl::deflate::adler_start, lcl::deflate::adler_of(data.data(), data.size()), data.size()));
}

// adler32(0, nullptr, 0) returns zlib's starting value; the size is passed as uInt, which holds
// every size used here.
std::uint32_t zlibs(const std::vector<unsigned char>& data) {
    return std::uint32_t(adler32(adler32(0, nullptr, 0), data.data(), uInt(data.size())));
}

TEST(Adler32, EqualsZlibsChecksum) {
    std::mt19937 source(32);
    for (const std::size_t size : {0, 1, 31, 32, 33, 106, 4095, 4096, 4097, 8192 + 5, 100000})
        for (const int fill : {-1, 0xFF, 0}) {
            std::vector<unsigned char> data(size);
            // A fill of -1 takes random bytes from the seeded generator, while 0xFF and 0 give
            // constant data.
            for (unsigned char& byte : data) byte = (unsigned char)(fill < 0 ? source() & 0xFF : fill);
            EXPECT_EQ(ours(data), zlibs(data)) << size << " bytes, fill " << fill;
        }
}

TEST(Adler32, RepeatEqualsTheBytesRepeated) {
    std::mt19937 source(33);
    std::vector<unsigned char> part(211);
    for (unsigned char& byte : part) byte = (unsigned char)(source() & 0xFF);
    for (const std::size_t times : {1, 2, 3, 1000, 70000}) {
        std::vector<unsigned char> whole;
        for (std::size_t k = 0; k < times; ++k) whole.insert(whole.end(), part.begin(), part.end());
        // adler_repeat yields the sums of part taken `times` times without reading the bytes
        // again, and is checked against zlib over the real concatenation, up to 70000 * 211 =
        // 14,770,000 bytes.
        const lcl::deflate::adler_sums repeated = lcl::deflate::adler_repeat(lcl::deflate::adler_of(part.data(), part.size()), part.size(), times);
        EXPECT_EQ(lcl::deflate::adler_checksum(lcl::deflate::adler_append(lcl::deflate::adler_start, repeated, whole.size())), zlibs(whole)) << times;
    }
}

}  // namespace
