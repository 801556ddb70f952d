#pragma once
// QR Code's data segments: the bytes of a code split into numeric,
// alphanumeric, byte and Kanji segments for the fewest bits (a shortest path
// over the modes, character by character), and the bits they make.
#include "symbologies/bit_stream.h"
#include "symbologies/qr_tables.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ulvetraku::qr {

struct segment {
    mode m;
    std::string data;  // the bytes it carries (in GS1 mode, GS stands for FNC1; Kanji: Shift JIS pairs)
};

// The value of an alphanumeric character, or -1.
int alphanumeric_value(char c);

// What the bytes of a code are: any bytes, or a Shift JIS form (qr_kanji.h),
// whose pairs only Kanji mode carries and whose other bytes are ASCII.
enum class byte_form { bytes, shift_jis };

// The segments of `bytes` with the fewest bits for versions in the range of
// `version` (the character count fields differ between ranges); `gs1`: GS
// is FNC1, which alphanumeric segments write as '%' and '%' as "%%".
std::vector<segment> shortest_segments(std::string_view bytes, int version, bool gs1,
                                       byte_form form = byte_form::bytes);

// The header and data bits of the segments: each split where its character
// count field overflows, after an ECI designator (eci > 0) or the FNC1
// first indicator (gs1).
bit_stream segment_bits(const std::vector<segment>& segments, int version, int eci, bool gs1);

}  // namespace ulvetraku::qr
