#pragma once
// The settings besides the code that encoders, readers and code checks read:
// the control's properties of the same names, with the control's defaults.
#include <array>
#include <cstdint>
#include <string_view>

namespace ulvetraku {

// The check digits of an MSI symbol: none, one modulo-10 digit, two of them,
// a modulo-11 digit (weights 2 to 7), or a modulo-11 digit then a modulo-10
// digit over the data and it. Stored in 32 bits; values outside name no scheme.
enum msi_check_kind : std::int32_t { msi_none, msi_mod10, msi_mod10_10, msi_mod11, msi_mod11_10 };

// The enumerators' identifiers by ordinal, as form descriptions spell them.
inline constexpr std::array<std::string_view, 5> msi_check_names{"msi_none", "msi_mod10", "msi_mod10_10", "msi_mod11",
                                                                 "msi_mod11_10"};

// ITF-14's bearer bars: a frame round the symbol and its quiet zones, bars
// above and below them, or none.
enum class bearer_kind : std::uint8_t { frame, bars, none };

// QR Code's error correction level: about 7%, 15%, 25% and 30% of the codewords restorable.
enum ecc_kind : std::int32_t { ecc_l, ecc_m, ecc_q, ecc_h };

// A Data Matrix symbol size, rows by columns; dm_auto: the smallest of
// `dm_shape` that holds the data.
enum dm_size_kind : std::int32_t {
    dm_auto,
    dm_10x10, dm_12x12, dm_14x14, dm_16x16, dm_18x18, dm_20x20, dm_22x22, dm_24x24, dm_26x26,
    dm_32x32, dm_36x36, dm_40x40, dm_44x44, dm_48x48, dm_52x52, dm_64x64, dm_72x72, dm_80x80,
    dm_88x88, dm_96x96, dm_104x104, dm_120x120, dm_132x132, dm_144x144,
    dm_8x18, dm_8x32, dm_12x26, dm_12x36, dm_16x36, dm_16x48
};

// Which Data Matrix sizes dm_auto chooses from.
enum dm_shape_kind : std::int32_t { dm_square, dm_rectangle, dm_any };

struct symbol_options {
    bool add_check_degit = true;  // Code 39 carries its modulo-43 check character
    char start_char = 'a';        // Codabar's start character, as the control keys it
    char stop_char = 'a';         // Codabar's stop character
    char code_set = 'A';          // Code 128's code set: 'A', 'B' or 'C'
    msi_check_kind msi_check = msi_mod10;
    std::int32_t nw_ratio = 3;    // wide elements in narrow widths (ITF-14 draws 2 to 3)
    bearer_kind bearer = bearer_kind::frame;
    std::int32_t bearer_width = 5;  // ITF-14's bearer thickness in modules
    ecc_kind ecc = ecc_m;         // QR Code's error correction level
    std::int32_t qr_version = 0;  // QR Code's version 1 to 40; 0: the smallest that holds the data
    dm_size_kind dm_size = dm_auto;
    dm_shape_kind dm_shape = dm_square;
    // QR Code and Data Matrix: the code is a GS1 element string ("(01)..."
    // or "[01]..."), carried with FNC1 first and FNC1 where a scanner sends GS.
    bool gs1 = false;

    bool operator==(const symbol_options&) const = default;
};

}  // namespace ulvetraku
