#pragma once
// EAN/UPC add-ons: 2 or 5 digits in a small symbol after an EAN-13, EAN-8,
// UPC-A or UPC-E symbol (a price, an issue number), their digits printed
// above their bars. The pattern is one character per module, "1" dark.
#include <cstdint>
#include <string>
#include <string_view>

namespace ulvetraku::encoders {

// The gap between the symbol and its add-on, in modules: the standard's range.
inline constexpr std::int32_t min_addon_gap = 7, max_addon_gap = 12;
// The quiet zone after an add-on, in modules.
inline constexpr std::int32_t addon_quiet_zone = 5;
// The add-on's characters: the start guard's modules, then seven modules a
// digit with two between the digits.
inline constexpr int addon_start_modules = 4, addon_character_step = 9, addon_digit_modules = 7;

// The add-on of 2 or 5 characters (each read as a digit, anything but "0" to
// "9" as 0): its start guard, then the digits in number sets A and B as its
// parities say, "01" between them. Empty for any other length: no add-on is drawn.
std::string encode_ean_addon(std::string_view digits);

}  // namespace ulvetraku::encoders
