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
    : field_(field), generator_logs_(generator_logs(field, first_root, count)) {}

namespace {

// Long division of `terms` by the generator, in place: each leading
// coefficient's multiple of the generator is added to the terms after it,
// leaving the remainder in the last `count` terms.
void divide(std::span<std::uint8_t> terms, const galois_field& field, const std::vector<unsigned>& generator_logs) {
    const std::size_t count = generator_logs.size();
    for (std::size_t i = 0; i + count < terms.size(); ++i) {
        if (terms[i] == 0) continue;
        const unsigned factor = field.log_of(terms[i]);
        std::uint8_t* after = terms.data() + i + 1;
        for (std::size_t j = 0; j < count; ++j) after[j] ^= field.product_of_logs(generator_logs[j], factor);
    }
}

}  // namespace

std::vector<std::uint8_t> reed_solomon::correction(std::span<const std::uint8_t> data) const {
    const std::size_t count = generator_logs_.size();
    std::vector<std::uint8_t> terms(data.size() + count, 0);
    std::copy(data.begin(), data.end(), terms.begin());
    divide(terms, field_, generator_logs_);
    return {terms.end() - std::ptrdiff_t(count), terms.end()};
}

// The codewords have all syndromes zero when the generator's roots are all
// theirs, that is, when the generator divides them: the remainder is zero.
bool reed_solomon::syndromes_zero(std::span<const std::uint8_t> codewords) const {
    std::vector<std::uint8_t> terms(codewords.begin(), codewords.end());
    divide(terms, field_, generator_logs_);
    const std::size_t remainder = std::min(terms.size(), generator_logs_.size());
    return std::all_of(terms.end() - std::ptrdiff_t(remainder), terms.end(), [](std::uint8_t t) { return t == 0; });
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
