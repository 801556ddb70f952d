#include "platform/deflate/huffman_code.h"

#include <algorithm>
#include <utility>

namespace lcl::deflate {

namespace {

// The symbols that take part in the code, in symbol order and by increasing
// frequency, the latter with its frequency in one sort key: the frequency
// above symbol_bits.
constexpr int symbol_bits = 9;
constexpr std::uint32_t symbol_mask = (1u << symbol_bits) - 1;

struct coded_symbols {
    std::array<std::uint32_t, huffman_max_symbols> key;
    int count = 0;

    std::uint32_t weight(int i) const { return key[i] >> symbol_bits; }
    int symbol(int i) const { return int(key[i] & symbol_mask); }
};

// The symbols in symbol order; without a branch per symbol, since whether a
// byte value occurs in an image is not predictable.
coded_symbols used_symbols(std::span<const std::uint32_t> frequencies) {
    coded_symbols coded;
    const int size = int(frequencies.size());
    int count = 0;
    for (int s = 0; s < size; ++s) {
        coded.key[count] = frequencies[s] << symbol_bits | std::uint32_t(s);
        count += frequencies[s] != 0;
    }
    if (count < 2) {  // a code needs two symbols: the first unused ones join, in their place
        int missing = 2 - count;
        count = 0;
        for (int s = 0; s < size; ++s)
            if (frequencies[s] || missing-- > 0) coded.key[count++] = frequencies[s] << symbol_bits | std::uint32_t(s);
    }
    coded.count = count;
    return coded;
}

// Puts the symbols in order of increasing frequency, symbol order kept among
// equal ones: a stable counting sort on each byte of the frequencies that
// the largest one has, without the mispredicted branches of a comparison sort.
// A byte counts in as many buckets as its largest value needs.
void sort_by_weight(coded_symbols& coded) {
    std::uint32_t heaviest = 0;
    for (int i = 0; i < coded.count; ++i) heaviest = std::max(heaviest, coded.weight(i));
    std::array<std::uint32_t, huffman_max_symbols> sorted;
    for (int shift = 0; shift == 0 || (heaviest >> shift) != 0; shift += 8) {
        const int buckets = int(std::min<std::uint32_t>(heaviest >> shift, 255)) + 1;
        std::array<int, 256> start;
        std::fill_n(start.begin(), buckets, 0);
        for (int i = 0; i < coded.count; ++i) ++start[(coded.weight(i) >> shift) & 0xFF];
        for (int digit = 0, before = 0; digit < buckets; ++digit) before += std::exchange(start[digit], before);
        for (int i = 0; i < coded.count; ++i) sorted[start[(coded.weight(i) >> shift) & 0xFF]++] = coded.key[i];
        std::copy_n(sorted.begin(), coded.count, coded.key.begin());
    }
}

// How many symbols have a code of each length in a Huffman code of the
// symbols, which come by increasing frequency (at least two). Computed in
// place in one array of the weights (Moffat and Katajainen): first the joined
// nodes, each keeping the index of its parent; then the depth of each joined
// node; then the leaves, which take the depths the joined nodes leave free.
std::array<int, huffman_max_symbols> lengths_count(const coded_symbols& coded) {
    const int n = coded.count;
    std::array<std::uint32_t, huffman_max_symbols> a{};
    for (int i = 0; i < n; ++i) a[i] = coded.weight(i);
    a[0] += a[1];
    for (int next = 1, root = 0, leaf = 2; next < n - 1; ++next) {
        // Each of the two lightest nodes: a joined node (its weight moves here, it keeps the parent's index) or a leaf.
        if (leaf >= n || a[root] < a[leaf]) {
            a[next] = a[root];
            a[root++] = std::uint32_t(next);
        } else {
            a[next] = a[leaf++];
        }
        if (leaf >= n || (root < next && a[root] < a[leaf])) {
            a[next] += a[root];
            a[root++] = std::uint32_t(next);
        } else {
            a[next] += a[leaf++];
        }
    }
    a[n - 2] = 0;
    for (int next = n - 3; next >= 0; --next) a[next] = a[a[next]] + 1;
    std::array<int, huffman_max_symbols> count{};
    int available = 1, depth = 0;
    for (int root = n - 2; available > 0; ++depth) {
        int used = 0;
        while (root >= 0 && a[root] == std::uint32_t(depth)) {
            ++used;
            --root;
        }
        count[depth] += available - used;  // leaves at this depth
        available = 2 * used;
    }
    return count;
}

// Brings every code down to max_bits, keeping the code complete: two
// sibling leaves below the limit give way to their parent, which becomes a
// leaf, and to a leaf higher up, which becomes the parent of two leaves.
void limit_lengths(std::array<int, huffman_max_symbols>& count, int longest, int max_bits) {
    for (int length = longest; length > max_bits; --length) {
        while (count[length] > 0) {
            int split = length - 2;
            while (count[split] == 0) --split;
            count[length] -= 2;
            count[length - 1] += 1;
            count[split + 1] += 2;
            count[split] -= 1;
        }
    }
}

// Reverses the order of the low `bits` bits of a code of at most 16 bits.
std::uint16_t reversed(std::uint32_t code, int bits) {
    code = (code & 0x5555) << 1 | (code >> 1 & 0x5555);
    code = (code & 0x3333) << 2 | (code >> 2 & 0x3333);
    code = (code & 0x0F0F) << 4 | (code >> 4 & 0x0F0F);
    code = (code & 0x00FF) << 8 | (code >> 8 & 0x00FF);
    return std::uint16_t(code >> (16 - bits));
}

// The canonical codes of the lengths, `count` of each, for the symbols in
// symbol order: codes of one length are consecutive in symbol order, and
// follow those of the shorter lengths.
void assign_codes(huffman_code& code, const coded_symbols& in_order, const std::array<int, huffman_max_symbols>& count,
                  int max_bits) {
    std::array<std::uint32_t, 16> next;
    std::uint32_t first = 0;
    for (int length = 1; length <= max_bits; ++length) {
        next[length] = first;
        first = (first + std::uint32_t(count[length])) << 1;
    }
    for (int i = 0; i < in_order.count; ++i) {
        const int s = in_order.symbol(i), length = code.lengths[s];
        code.codes[s] = reversed(next[length]++, length);
    }
}

}  // namespace

huffman_code build_huffman_code(std::span<const std::uint32_t> frequencies, int max_bits) {
    const coded_symbols in_order = used_symbols(frequencies);
    coded_symbols coded;
    coded.count = in_order.count;
    std::copy_n(in_order.key.begin(), in_order.count, coded.key.begin());
    sort_by_weight(coded);
    std::array<int, huffman_max_symbols> count = lengths_count(coded);
    limit_lengths(count, coded.count - 1, max_bits);
    huffman_code code;
    int heaviest = coded.count;
    for (int length = 1; length <= max_bits; ++length)
        for (int n = count[length]; n > 0; --n) code.lengths[coded.symbol(--heaviest)] = std::uint8_t(length);
    assign_codes(code, in_order, count, max_bits);
    return code;
}

}  // namespace lcl::deflate
