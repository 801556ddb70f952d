#pragma once
// The QR Code encoder (model 2): the smallest version that holds the code's
// segments at the chosen level (or the version asked for), its codewords
// with their Reed-Solomon blocks interleaved, placed in the matrix around the
// function patterns, under the mask of the lowest penalty.
#include "symbologies/module_matrix.h"
#include "symbologies/qr_segments.h"
#include "symbologies/symbol_options.h"
#include "symbologies/symbol_text.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ulvetraku::qr {

// What the encoder makes of a code before it draws: the bytes and segments,
// the version, or why no version holds them. Text beyond Latin-1 that Kanji
// mode and ASCII hold may go as a Shift JIS form without a designator
// instead of its bytes under its designator (an ISO/IEC 8859 part or UTF-8),
// whichever takes fewer bits (decoders read Kanji segments as Shift JIS
// whatever the designator says, so the two never mix).
struct plan {
    symbol_bytes text;
    ecc_kind level = ecc_m;
    int version = 0;  // 0: none holds the data
    int eci = 0;      // the designator the symbol carries (0: none): text.eci, or none in the Shift JIS form
    std::vector<segment> segments;
    bit_stream bits;
    std::string error;  // without the symbology's name: "3,120 bytes at level M; version 40 holds 2,331"
};

plan plan_symbol(std::string_view code, const symbol_options& options);

// The data codewords (segments, terminator, padding) and the error correction blocks interleaved.
std::vector<std::uint8_t> final_codewords(const plan& p);

// The symbol of a plan that has a version, under mask 0-7 (-1: the lowest penalty).
module_matrix symbol_matrix(const plan& p, int mask = -1);

// The function patterns of a version alone, their modules marked fixed.
module_matrix function_patterns(int version);
// Format information (level and mask, BCH-coded and masked) written into both of its places.
void draw_format(module_matrix& m, ecc_kind level, int mask);
// Where format information bit `bit` (0-14) stands, each bit in two places.
struct format_module {
    unsigned bit;
    std::size_t row, column;
};
std::array<format_module, 30> format_modules(std::size_t size);
unsigned format_bits(ecc_kind level, int mask);
unsigned version_bits(int version);

// Whether mask 0-7 flips the module at (row, column).
constexpr bool mask_flips(int mask, std::size_t row, std::size_t column) {
    const std::size_t i = row, j = column;
    switch (mask) {
        case 0: return (i + j) % 2 == 0;
        case 1: return i % 2 == 0;
        case 2: return j % 3 == 0;
        case 3: return (i + j) % 3 == 0;
        case 4: return (i / 2 + j / 3) % 2 == 0;
        case 5: return i * j % 2 + i * j % 3 == 0;
        case 6: return (i * j % 2 + i * j % 3) % 2 == 0;
        case 7: return ((i + j) % 2 + i * j % 3) % 2 == 0;
        default: return false;
    }
}
// The mask 0-7 under which the symbol, its format information drawn, has the
// lowest penalty score (runs, 2x2 blocks, finder-like patterns, dark
// balance); the first of those with equal scores.
int lowest_penalty_mask(const module_matrix& unmasked, ecc_kind level);

}  // namespace ulvetraku::qr

namespace ulvetraku::encoders {
// The pattern string of the QR Code symbol of `code` (module_matrix's form); empty when no version holds it.
std::string encode_qr(std::string code, const symbol_options& options);
}  // namespace ulvetraku::encoders
