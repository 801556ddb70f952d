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

struct symbol_options {
    bool add_check_degit = true;  // Code 39 carries its modulo-43 check character
    char start_char = 'a';        // Codabar's start character, as the control keys it
    char stop_char = 'a';         // Codabar's stop character
    char code_set = 'A';          // Code 128's code set: 'A', 'B' or 'C'
    msi_check_kind msi_check = msi_mod10;
    std::int32_t nw_ratio = 3;    // wide elements in narrow widths (ITF-14 draws 2 to 3)
    bearer_kind bearer = bearer_kind::frame;
    std::int32_t bearer_width = 5;  // ITF-14's bearer thickness in modules
};

}  // namespace ulvetraku
