#pragma once
// Reed-Solomon error correction over GF(256), as both 2-D symbologies use it:
// the field is given by its primitive polynomial (QR Code 0x11D, Data Matrix
// 0x12D) and the generator's roots start at a power of the primitive element
// (QR Code alpha^0, Data Matrix alpha^1).
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace ulvetraku {

class galois_field {
public:
    explicit galois_field(unsigned primitive_polynomial);
    std::uint8_t multiply(std::uint8_t a, std::uint8_t b) const {
        return a == 0 || b == 0 ? 0 : exp_[unsigned(log_[a]) + log_[b]];
    }
    std::uint8_t power(unsigned exponent) const { return exp_[exponent % 255]; }

    // Elements by their exponents, for multiplying by one factor many times:
    // zero_log stands for 0, whose product with anything is 0.
    static constexpr unsigned zero_log = 510;
    unsigned log_of(std::uint8_t a) const { return a == 0 ? zero_log : log_[a]; }
    // The product of the elements of two exponents, the second below 255.
    std::uint8_t product_of_logs(unsigned a, unsigned b) const { return exp_[a + b]; }

private:
    // The powers twice over, so that the sum of two exponents needs no
    // modulo, then zeros for products with zero_log.
    std::array<std::uint8_t, zero_log + 255> exp_{};
    std::array<std::uint8_t, 256> log_{};
};

// The code of one number of error correction codewords: its generator
// polynomial is made once for all the blocks of a symbol.
class reed_solomon {
public:
    reed_solomon(const galois_field& field, unsigned first_root, std::size_t count);
    // The error correction codewords of `data`.
    std::vector<std::uint8_t> correction(std::span<const std::uint8_t> data) const;
    // Whether the codewords (data, then the correction codewords) have all syndromes zero.
    bool syndromes_zero(std::span<const std::uint8_t> codewords) const;

private:
    const galois_field& field_;
    // The exponents of the generator's coefficients from the highest power
    // down, the leading 1 left out (galois_field::log_of).
    std::vector<unsigned> generator_logs_;
};

// The fields of the two symbologies, made once.
const galois_field& qr_field();
const galois_field& data_matrix_field();

}  // namespace ulvetraku
