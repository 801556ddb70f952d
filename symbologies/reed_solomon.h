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
    // The exponent of a non-zero element.
    std::uint8_t log(std::uint8_t a) const { return log_[a]; }

private:
    // The powers twice over, so that the sum of two exponents needs no modulo.
    std::array<std::uint8_t, 510> exp_{};
    std::array<std::uint8_t, 256> log_{};
};

class reed_solomon {
public:
    reed_solomon(const galois_field& field, unsigned first_root) : field_(field), first_root_(first_root) {}
    // The `count` error correction codewords of `data`.
    std::vector<std::uint8_t> correction(std::span<const std::uint8_t> data, std::size_t count) const;
    // Whether the codewords (data, then `count` correction codewords) have all syndromes zero.
    bool syndromes_zero(std::span<const std::uint8_t> codewords, std::size_t count) const;

private:
    const galois_field& field_;
    unsigned first_root_;
};

// The fields of the two symbologies, made once.
const galois_field& qr_field();
const galois_field& data_matrix_field();

}  // namespace ulvetraku
