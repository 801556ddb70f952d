#pragma once
// The Code 93 encoder and its symbol table: 47 characters and the start/stop,
// each nine modules in three bars and three spaces; the full ASCII characters
// through its four shift characters, and its two check characters C and K.
// The pattern is one character per module, "1" dark.
#include <array>
#include <string>
#include <string_view>

namespace ulvetraku::encoders {

// Element widths (bar, space, bar, space, bar, space) by character value:
// 0-9, A-Z, - . space $ / + %, the shifts ($) (%) (/) (+), then start/stop (47).
extern const std::array<std::string_view, 48> code93_widths;
// The characters of values 0 to 42, each its own value's character.
inline constexpr std::string_view code93_characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
inline constexpr int code93_start_stop = 47;

// The check value (C: weights 1 to 20, K: 1 to 15, from the last value
// leftwards, modulo 47) of the values before it.
int code93_check_value(std::string_view values, int max_weight);

// The character values of the code's bytes: a character of its own where it
// has one, else the shift and letter of its full ASCII pair; bytes above 127 are left out.
std::string code93_values(std::string_view code);

// Start, the values, C, K, stop and the termination bar.
std::string encode_code93(std::string code);

}  // namespace ulvetraku::encoders
