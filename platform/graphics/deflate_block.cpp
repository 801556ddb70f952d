/*
 * Encodes a run of literal and copy tokens as one deflate block with dynamic Huffman codes.
 * codes_of counts each literal, length symbol and distance symbol and builds both codes from those
 * counts. write_header run-length codes their lengths, builds a third code for that sequence and
 * writes the block header. WriteDynamicBlock then sends each token through write_symbol and closes
 * with the end-of-block symbol. All output goes through the caller's BitWriter, least significant
 * bit first, and nothing here flushes it.
 */
#include "platform/graphics/deflate_block.h"

#include "platform/graphics/huffman_code.h"

#include <algorithm>
#include <array>
#include <bit>

namespace lcl {

namespace {

constexpr int literal_length_symbols = 286;
constexpr int distance_symbols = 30;
constexpr int code_length_symbols = 19;
constexpr int end_of_block = 256;
// Deflate's limit on the length of a literal/length or distance code.
constexpr int max_code_bits = 15;
// Code-length code lengths are sent in 3-bit fields, so none may exceed 7.
constexpr int max_code_length_bits = 7;
constexpr int dynamic_block_type = 2;

// The order in which the block header gives the lengths of the code-length code.
constexpr std::array<std::uint8_t, code_length_symbols> code_length_order = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                              11, 4,  12, 3, 13, 2, 14, 1, 15};

// A symbol of a deflate alphabet with the extra bits that follow its code.
struct symbol_with_extra {
    int symbol;
    int extra_bits;
    std::uint32_t extra;
};

// Lengths 3 to 10 have a symbol each (257 to 264), 258 has 285; above 10,
// each power of two is split in four symbols with extra bits for the rest.
symbol_with_extra length_symbol(unsigned length) {
    // 258 is checked first because the formula below would give it 284: above_min 255, magnitude
    // 7, 5 extra bits, 257 + 24 + (255 >> 5 & 3) = 284.
    if (length == 258) return {285, 0, 0};
    const unsigned above_min = length - 3;
    if (above_min < 8) return {257 + int(above_min), 0, 0};
    // Length 13: above_min 10, magnitude 3, one extra bit, symbol 257 + 8 + (10 >> 1 & 3) = 266,
    // extra 0.
    const int magnitude = std::bit_width(above_min) - 1;  // 3 to 7
    const int extra_bits = magnitude - 2;
    return {257 + 4 * (magnitude - 1) + int(above_min >> extra_bits & 3), extra_bits, above_min & ((1u << extra_bits) - 1)};
}

// Distances 1 to 4 have a symbol each (0 to 3); above, each power of two is
// split in two symbols with extra bits for the rest.
symbol_with_extra distance_symbol(unsigned distance) {
    const unsigned above_min = distance - 1;
    if (above_min < 4) return {int(above_min), 0, 0};
    // Distance 7: above_min 6, magnitude 2, one extra bit, symbol 4 + (6 >> 1 & 1) = 5, extra 6 &
    // 1 = 0.
    const int magnitude = std::bit_width(above_min) - 1;  // 2 to 14
    const int extra_bits = magnitude - 1;
    return {2 * magnitude + int(above_min >> extra_bits & 1), extra_bits, above_min & ((1u << extra_bits) - 1)};
}

struct block_codes {
    HuffmanCode literal_length;
    HuffmanCode distance;
    int literal_length_count;  // codes sent: trailing unused symbols are left out
    int distance_count;
};

block_codes codes_of(std::span<const DeflateToken> tokens) {
    std::array<std::uint32_t, literal_length_symbols> literal_length_frequency{};
    std::array<std::uint32_t, distance_symbols> distance_frequency{};
    for (const DeflateToken& token : tokens) {
        if (token.distance == 0) {
            ++literal_length_frequency[token.length_or_literal];
        } else {
            ++literal_length_frequency[length_symbol(token.length_or_literal).symbol];
            ++distance_frequency[distance_symbol(token.distance).symbol];
        }
    }
    // End of block is sent once in every block, so its symbol needs a code even when no token is
    // given.
    literal_length_frequency[end_of_block] = 1;
    // The header gives how many codes of each alphabet are sent, so the trailing symbols of length
    // 0 are dropped below to keep HLIT and HDIST small.
    block_codes codes{BuildHuffmanCode(literal_length_frequency, max_code_bits), BuildHuffmanCode(distance_frequency, max_code_bits),
                      literal_length_symbols, distance_symbols};
    while (codes.literal_length.lengths[codes.literal_length_count - 1] == 0) --codes.literal_length_count;
    while (codes.distance.lengths[codes.distance_count - 1] == 0) --codes.distance_count;
    return codes;
}

// One symbol of the code-length alphabet: a length 0 to 15, or 16 (repeat
// the previous length 3 to 6 times), 17 (3 to 10 zeros) or 18 (11 to 138 zeros).
struct code_length_token {
    std::uint8_t symbol;
    std::uint8_t extra;
};

constexpr std::array<int, code_length_symbols> code_length_extra_bits = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                          0, 0, 0, 0, 0, 0, 2, 3, 7};

// The code lengths of both codes, one sequence, with runs shortened to repeats.
struct code_length_sequence {
    // Each token covers at least one length, so the two alphabets together bound the count.
    std::array<code_length_token, literal_length_symbols + distance_symbols> tokens;
    int count = 0;
};

// Both length lists are joined before runs are found, so a run may carry on from the
// literal/length code into the distance code. Lengths 5, 5, 5, 5 give 5, then 16 with extra 0: at
// the start, or after a different length, there is nothing to repeat, so the first value goes out
// as itself.
code_length_sequence run_length_coded(const block_codes& codes) {
    std::array<std::uint8_t, literal_length_symbols + distance_symbols> lengths;
    const int total = codes.literal_length_count + codes.distance_count;
    std::copy_n(codes.literal_length.lengths.begin(), codes.literal_length_count, lengths.begin());
    std::copy_n(codes.distance.lengths.begin(), codes.distance_count, lengths.begin() + codes.literal_length_count);
    code_length_sequence sequence;
    for (int at = 0; at < total;) {
        const std::uint8_t length = lengths[at];
        int run = 1;
        while (at + run < total && lengths[at + run] == length) ++run;
        code_length_token token{length, 0};
        int taken = 1;
        // A zero run over 138 is split and its rest is taken on the next pass: 140 zeros give 18
        // with extra 127, then two single zeros.
        if (length == 0 && run >= 11) {
            taken = std::min(run, 138);
            token = {18, std::uint8_t(taken - 11)};
        } else if (length == 0 && run >= 3) {
            taken = run;
            token = {17, std::uint8_t(taken - 3)};
        } else if (at > 0 && lengths[at - 1] == length && run >= 3) {
            taken = std::min(run, 6);
            token = {16, std::uint8_t(taken - 3)};
        }
        sequence.tokens[sequence.count++] = token;
        at += taken;
    }
    return sequence;
}

void write_header(BitWriter& out, const block_codes& codes, bool last) {
    const code_length_sequence sequence = run_length_coded(codes);
    std::array<std::uint32_t, code_length_symbols> frequency{};
    for (int i = 0; i < sequence.count; ++i) ++frequency[sequence.tokens[i].symbol];
    const HuffmanCode length_code = BuildHuffmanCode(frequency, max_code_length_bits);
    // HCLEN counts at least 4 lengths, so four are sent even when zero; lengths are dropped only
    // from the end of code_length_order.
    int sent_lengths = code_length_symbols;
    while (sent_lengths > 4 && length_code.lengths[code_length_order[sent_lengths - 1]] == 0) --sent_lengths;

    // BFINAL, BTYPE, HLIT, HDIST and HCLEN, in the order a deflate reader takes them.
    out.put(last ? 1 : 0, 1);
    out.put(dynamic_block_type, 2);
    out.put(std::uint32_t(codes.literal_length_count - 257), 5);
    out.put(std::uint32_t(codes.distance_count - 1), 5);
    out.put(std::uint32_t(sent_lengths - 4), 4);
    for (int i = 0; i < sent_lengths; ++i) out.put(length_code.lengths[code_length_order[i]], 3);
    for (int i = 0; i < sequence.count; ++i) {
        const code_length_token token = sequence.tokens[i];
        // Codes are put as stored, least significant bit first, so BuildHuffmanCode's codes must
        // already be in the bit order a deflate reader expects.
        out.put(length_code.codes[token.symbol], length_code.lengths[token.symbol]);
        out.put(token.extra, code_length_extra_bits[token.symbol]);
    }
}

// Code and extra bits go out in one put, the extra above the code: at most 15 + 13 = 28 bits,
// within put's limit of 32.
void write_symbol(BitWriter& out, const HuffmanCode& code, symbol_with_extra coded) {
    out.put(std::uint32_t(code.codes[coded.symbol]) | coded.extra << code.lengths[coded.symbol],
            code.lengths[coded.symbol] + coded.extra_bits);
}

}  // namespace

// The block need not end on a byte boundary; its last bits stay pending in out until a later put
// or flush.
void WriteDynamicBlock(BitWriter& out, std::span<const DeflateToken> tokens, bool last) {
    const block_codes codes = codes_of(tokens);
    write_header(out, codes, last);
    for (const DeflateToken& token : tokens) {
        if (token.distance == 0) {
            write_symbol(out, codes.literal_length, {token.length_or_literal, 0, 0});
        } else {
            write_symbol(out, codes.literal_length, length_symbol(token.length_or_literal));
            write_symbol(out, codes.distance, distance_symbol(token.distance));
        }
    }
    write_symbol(out, codes.literal_length, {end_of_block, 0, 0});
}

}  // namespace lcl
