#include "symbologies/reed_solomon.h"

#include <algorithm>

namespace ulvetraku {

galois_field::galois_field(unsigned primitive_polynomial) {
    unsigned x = 1;
    for (unsigned i = 0; i < 255; ++i) {
        exp_[i] = exp_[i + 255] = std::uint8_t(x);  // the rest stays 0
        log_[x] = std::uint8_t(i);
        x <<= 1;
        if (x & 0x100) x ^= primitive_polynomial;
    }
}

namespace {

// The generator polynomial (x - a^first)...(x - a^(first + count - 1)), its
// coefficients from the highest power down, the leading 1 left out.
std::vector<std::uint8_t> generator(const galois_field& field, unsigned first_root, std::size_t count) {
    std::vector<std::uint8_t> g(count, 0);
    if (count == 0) return g;
    g.back() = 1;  // the polynomial 1, as its last coefficient
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t root = field.power(unsigned(first_root + i));
        // multiply by (x - root): each coefficient becomes the next one plus root times itself
        for (std::size_t j = 0; j < count; ++j) {
            g[j] = field.multiply(g[j], root);
            if (j + 1 < count) g[j] ^= g[j + 1];
        }
    }
    return g;
}

// The generator's exponents; the last ones made on a thread are kept, as
// symbols of one size (and the blocks of one symbol) take the same.
const std::vector<unsigned>& generator_logs(const galois_field& field, unsigned first_root, std::size_t count) {
    thread_local struct {
        const galois_field* field = nullptr;
        unsigned first_root = 0;
        std::vector<unsigned> logs;
    } last;
    if (last.field != &field || last.first_root != first_root || last.logs.size() != count) {
        last.field = &field;
        last.first_root = first_root;
        last.logs.clear();
        for (const std::uint8_t coefficient : generator(field, first_root, count))
            last.logs.push_back(field.log_of(coefficient));
    }
    return last.logs;
}

}  // namespace

reed_solomon::reed_solomon(const galois_field& field, unsigned first_root, std::size_t count)
    : field_(field), first_root_(first_root), generator_logs_(generator_logs(field, first_root, count)) {}

std::vector<std::uint8_t> reed_solomon::correction(std::span<const std::uint8_t> data) const {
    const std::size_t count = generator_logs_.size();
    // Long division of data * x^count by the generator, in place: each
    // leading coefficient's multiple of the generator is added to the terms
    // after it; the last `count` terms are the remainder.
    std::vector<std::uint8_t> terms(data.size() + count, 0);
    std::copy(data.begin(), data.end(), terms.begin());
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (terms[i] == 0) continue;
        const unsigned factor = field_.log_of(terms[i]);
        std::uint8_t* after = terms.data() + i + 1;
        for (std::size_t j = 0; j < count; ++j) after[j] ^= field_.product_of_logs(generator_logs_[j], factor);
    }
    return {terms.end() - std::ptrdiff_t(count), terms.end()};
}

bool reed_solomon::syndromes_zero(std::span<const std::uint8_t> codewords) const {
    for (std::size_t i = 0; i < generator_logs_.size(); ++i) {
        const std::uint8_t root = field_.power(unsigned(first_root_ + i));
        std::uint8_t value = 0;
        for (const std::uint8_t c : codewords) value = std::uint8_t(field_.multiply(value, root) ^ c);
        if (value != 0) return false;
    }
    return true;
}

const galois_field& qr_field() {
    static const galois_field field(0x11D);
    return field;
}

const galois_field& data_matrix_field() {
    static const galois_field field(0x12D);
    return field;
}

}  // namespace ulvetraku
