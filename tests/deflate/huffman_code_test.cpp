// The prefix codes of deflate blocks: complete, within their length limit,
// shorter for the more frequent symbols, and canonical.
#include "platform/deflate/huffman_code.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using lcl::deflate::build_huffman_code;
using lcl::deflate::huffman_code;

// Frequencies 1, 1, 2, 3, 5, ...: a Huffman code for them is as deep as it
// has symbols, so it must be cut down to the limit.
std::vector<std::uint32_t> fibonacci(std::size_t count) {
    std::vector<std::uint32_t> frequencies = {1, 1};
    while (frequencies.size() < count) frequencies.push_back(frequencies[frequencies.size() - 1] + frequencies[frequencies.size() - 2]);
    return frequencies;
}

struct Case {
    const char* name;
    std::vector<std::uint32_t> frequencies;
    int max_bits;
};

const Case cases[] = {
    {"literals and lengths deeper than 15 bits", fibonacci(30), 15},
    {"code lengths deeper than 7 bits", fibonacci(19), 7},
    {"equal frequencies", std::vector<std::uint32_t>(286, 4), 15},
    {"a few symbols among unused ones", {0, 9, 0, 0, 1, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}, 15},
};

// The Kraft sum of the lengths in units of 2^-max_bits: 2^max_bits for a complete code.
std::uint64_t kraft_sum(const huffman_code& code, std::size_t symbols, int max_bits) {
    std::uint64_t sum = 0;
    for (std::size_t s = 0; s < symbols; ++s)
        if (code.lengths[s]) sum += std::uint64_t(1) << (max_bits - code.lengths[s]);
    return sum;
}

TEST(HuffmanCode, IsCompleteWithinItsLimitAndShorterForFrequentSymbols) {
    for (const Case& c : cases) {
        const huffman_code code = build_huffman_code(c.frequencies, c.max_bits);
        EXPECT_EQ(kraft_sum(code, c.frequencies.size(), c.max_bits), std::uint64_t(1) << c.max_bits) << c.name;
        for (std::size_t s = 0; s < c.frequencies.size(); ++s) {
            EXPECT_EQ(code.lengths[s] != 0, c.frequencies[s] != 0) << c.name << " symbol " << s;
            EXPECT_LE(code.lengths[s], c.max_bits) << c.name;
            for (std::size_t t = 0; t < c.frequencies.size(); ++t) {
                if (c.frequencies[t] && c.frequencies[s] > c.frequencies[t]) {
                    EXPECT_LE(code.lengths[s], code.lengths[t]) << c.name;
                }
            }
        }
    }
}

TEST(HuffmanCode, GivesCodesInSymbolOrderWithinALength) {
    // Lengths 2, 1, 3, 3 give codes 10, 0, 110, 111, sent from their first bit,
    // so held bit-reversed: 01, 0, 011, 111.
    const huffman_code code = build_huffman_code(std::vector<std::uint32_t>{2, 5, 1, 1}, 15);
    const unsigned lengths[] = {2, 1, 3, 3}, reversed_codes[] = {0b01, 0b0, 0b011, 0b111};
    for (std::size_t s = 0; s < 4; ++s) {
        EXPECT_EQ(code.lengths[s], lengths[s]) << s;
        EXPECT_EQ(code.codes[s], reversed_codes[s]) << s;
    }
}

TEST(HuffmanCode, CodesASingleUsedSymbolWithAnUnusedOne) {
    // A decoder may refuse a code of one symbol: the first unused symbol joins it.
    struct Single {
        std::vector<std::uint32_t> frequencies;
        std::size_t joined;
    };
    const Single singles[] = {{{0, 0, 0, 5}, 0}, {{5, 0, 0, 0}, 1}, {{0, 0, 0, 0}, 0}};
    for (const Single& single : singles) {
        const huffman_code code = build_huffman_code(single.frequencies, 15);
        EXPECT_EQ(kraft_sum(code, single.frequencies.size(), 15), 1u << 15);
        EXPECT_EQ(code.lengths[single.joined], 1);
    }
}

}  // namespace
