#include "platform/deflate/deflate_block.h"

#include "platform/deflate/constants.h"
#include "platform/deflate/huffman_code.h"

#include <algorithm>
#include <array>
#include <span>

namespace lcl::deflate {

namespace {

// The most bits a block header takes: its fields, the code-length code, and
// a code length for every symbol of both alphabets with its extra bits.
constexpr std::size_t max_header_bits = 3 + 5 + 5 + 4 + 19 * 3 + (literal_length_symbols + distance_symbols) * (7 + 7);
// The most bits a literal or copy takes: a length code, its extra bits, a distance code, its extra bits.
constexpr std::size_t max_token_bits = 15 + 5 + 15 + 13;
static_assert(max_token_bits <= bit_writer::max_put_bits);

// The extra bits after each literal/length symbol and each distance symbol,
// none after a literal, the end of block or no_distance.
constexpr std::array<std::uint8_t, literal_length_symbols> extra_bits_after_literal_length = [] {
    std::array<std::uint8_t, literal_length_symbols> bits{};
    for (std::size_t code = 0; code < length_extra_bits.size(); ++code) bits[first_length_symbol + code] = length_extra_bits[code];
    return bits;
}();
constexpr std::array<std::uint8_t, distance_symbols + 1> extra_bits_after_distance = [] {
    std::array<std::uint8_t, distance_symbols + 1> bits{};
    for (std::size_t code = 0; code < distance_extra_bits.size(); ++code) bits[code] = distance_extra_bits[code];
    return bits;
}();

struct block_codes {
    huffman_code literal_length;
    huffman_code distance;
    int literal_length_count;  // codes sent: trailing unused symbols are left out
    int distance_count;
};

block_codes codes_of(std::span<const std::uint32_t> literal_length_frequency, std::span<const std::uint32_t> distance_frequency) {
    block_codes codes{build_huffman_code(literal_length_frequency, max_code_bits), build_huffman_code(distance_frequency, max_code_bits),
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

// The code lengths of both codes, one sequence, with runs shortened to repeats.
struct code_length_sequence {
    std::array<code_length_token, literal_length_symbols + distance_symbols> tokens;
    int count = 0;
};

code_length_sequence run_length_coded(const block_codes& codes) {
    std::array<std::uint8_t, literal_length_symbols + distance_symbols> lengths;
    const int total = codes.literal_length_count + codes.distance_count;
    std::copy_n(codes.literal_length.lengths.begin(), codes.literal_length_count, lengths.begin());
    std::copy_n(codes.distance.lengths.begin(), codes.distance_count, lengths.begin() + codes.literal_length_count);
    code_length_sequence sequence;
    const auto emit = [&sequence](std::uint8_t symbol, int extra) {
        sequence.tokens[sequence.count++] = {symbol, std::uint8_t(extra)};
    };
    for (int at = 0; at < total;) {
        const std::uint8_t length = lengths[at];
        int run = 1;
        while (at + run < total && lengths[at + run] == length) ++run;
        at += run;
        if (length != 0) {  // the first as itself, the others as repeats of it
            emit(length, 0);
            --run;
            for (; run >= 3; run -= std::min(run, 6)) emit(16, std::min(run, 6) - 3);
        } else {
            for (; run >= 11; run -= std::min(run, 138)) emit(18, std::min(run, 138) - 11);
            if (run >= 3) {
                emit(17, run - 3);
                run = 0;
            }
        }
        for (; run > 0; --run) emit(length, 0);
    }
    return sequence;
}

void write_header(bit_writer& out, const block_codes& codes, bool last) {
    const code_length_sequence sequence = run_length_coded(codes);
    std::array<std::uint32_t, code_length_symbols> frequency{};
    for (int i = 0; i < sequence.count; ++i) ++frequency[sequence.tokens[i].symbol];
    const huffman_code length_code = build_huffman_code(frequency, max_code_length_bits);
    int sent_lengths = code_length_symbols;
    while (sent_lengths > 4 && length_code.lengths[code_length_order[sent_lengths - 1]] == 0) --sent_lengths;

    out.put(last ? 1 : 0, 1);
    out.put(dynamic_block_type, 2);
    out.put(std::uint32_t(codes.literal_length_count - 257), 5);
    out.put(std::uint32_t(codes.distance_count - 1), 5);
    out.put(std::uint32_t(sent_lengths - 4), 4);
    for (int i = 0; i < sent_lengths; ++i) out.put(length_code.lengths[code_length_order[i]], 3);
    for (int i = 0; i < sequence.count; ++i) {
        const code_length_token token = sequence.tokens[i];
        const int code_bits = length_code.lengths[token.symbol];
        out.put(length_code.codes[token.symbol] | std::uint64_t(token.extra) << code_bits,
                code_bits + code_length_extra_bits[token.symbol]);
    }
}

}  // namespace

void deflate_block::write(bit_writer& out, bool last) {
    literal_length_frequency_[end_of_block] = 1;
    const block_codes codes = codes_of(literal_length_frequency_, distance_frequency_);
    out.reserve(max_header_bits + (tokens_.size() + 1) * max_token_bits);
    write_header(out, codes, last);
    const huffman_code& literal_length = codes.literal_length;
    const huffman_code& distance = codes.distance;
    for (const token& t : tokens_) {
        const int length_bits = literal_length.lengths[t.literal_length];
        const int length_and_extra = length_bits + extra_bits_after_literal_length[t.literal_length];
        const int distance_bits = distance.lengths[t.distance];
        const std::uint64_t distance_and_extra = distance.codes[t.distance] | std::uint64_t(t.distance_extra) << distance_bits;
        out.put(literal_length.codes[t.literal_length] | std::uint64_t(t.length_extra) << length_bits |
                    distance_and_extra << length_and_extra,
                length_and_extra + distance_bits + extra_bits_after_distance[t.distance]);
    }
    out.put(literal_length.codes[end_of_block], literal_length.lengths[end_of_block]);
    tokens_.clear();
    literal_length_frequency_.fill(0);
    distance_frequency_.fill(0);
}

}  // namespace lcl::deflate
