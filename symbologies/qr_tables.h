#pragma once
// QR Code's symbol tables: the size of each version, its codewords, the
// error correction blocks of each level, the alignment pattern positions,
// and the bits of the segment headers.
#include "symbologies/symbol_options.h"

#include <cstddef>
#include <vector>

namespace ulvetraku::qr {

inline constexpr int min_version = 1, max_version = 40;

enum class mode { numeric, alphanumeric, byte, kanji };

// Modules on a side.
constexpr int size_of(int version) { return 17 + 4 * version; }

// All codewords of the version, data and error correction.
int total_codewords(int version);
int correction_per_block(int version, ecc_kind level);
int block_count(int version, ecc_kind level);
int data_codewords(int version, ecc_kind level);

// The centres of the alignment patterns along either axis (none for version 1).
std::vector<int> alignment_positions(int version);

// Bits of a segment's character count: versions 1-9, 10-26 and 27-40 differ.
int count_bits(mode m, int version);
// Bits of a mode indicator.
inline constexpr int mode_bits = 4;
unsigned mode_indicator(mode m);

// The level's two bits in the format information.
unsigned level_bits(ecc_kind level);

}  // namespace ulvetraku::qr
