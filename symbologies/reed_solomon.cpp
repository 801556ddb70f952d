#include "symbologies/reed_solomon.h"

#include <algorithm>

namespace ulvetraku {

galois_field::galois_field(unsigned primitive_polynomial) {
    unsigned x = 1;
    for (unsigned i = 0; i < 255; ++i) {
        exp_[i] = exp_[i + 255] = std::uint8_t(x);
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

}  // namespace

std::vector<std::uint8_t> reed_solomon::correction(std::span<const std::uint8_t> data, std::size_t count) const {
    const std::vector<std::uint8_t> g = generator(field_, first_root_, count);
    // The remainder of data * x^count divided by g, by long division: each
    // byte's factor times g is added to the remainder shifted by one.
    std::vector<std::uint8_t> remainder(count, 0);
    if (count == 0) return remainder;
    for (const std::uint8_t byte : data) {
        const std::uint8_t factor = byte ^ remainder.front();
        std::copy(remainder.begin() + 1, remainder.end(), remainder.begin());
        remainder.back() = 0;
        if (factor == 0) continue;
        for (std::size_t j = 0; j < count; ++j) remainder[j] ^= field_.multiply(g[j], factor);
    }
    return remainder;
}

bool reed_solomon::syndromes_zero(std::span<const std::uint8_t> codewords, std::size_t count) const {
    for (std::size_t i = 0; i < count; ++i) {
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
