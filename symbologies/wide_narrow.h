#pragma once
// Encoders of the wide/narrow symbologies (Code 39, Standard 2 of 5,
// Interleaved 2 of 5, Codabar) and their tables: each returns one character
// per element, "1" wide and "0" narrow, bars and spaces as its bar layout says.
#include "symbologies/symbol_options.h"

#include <array>
#include <string>
#include <string_view>

namespace ulvetraku::encoders {

// A row of a wide/narrow symbology table: a one-character text and its element pattern.
struct char_pattern {
    std::string_view character;
    std::string_view pattern;
};

// Code 39 by check value: a character and its nine elements, bar first.
extern const std::array<char_pattern, 44> code39_patterns;
// 2 of 5 digits 0 to 9: five elements weighing 1, 2, 4, 7 and parity, two of them wide.
extern const std::array<std::string_view, 10> two_of_five_patterns;
// Codabar: a character and its seven elements, bar first; start/stop A to D
// are keyed "a" to "d" and "t", "n", "*", "e".
extern const std::array<char_pattern, 24> codabar_patterns;

// The pattern of the first row whose character is `text`; empty when none is.
std::string code39_lookup(const std::string& text);
std::string codabar_lookup(const std::string& text);
// The pattern of the modulo-43 check character of the code's characters
// (characters outside the table count nothing).
std::string code39_check(std::string code);

std::string encode_code39(std::string code, const symbol_options& options);
std::string encode_2of5std(std::string code);
std::string encode_2of5itf(std::string code);
std::string encode_codabar(std::string code, const symbol_options& options);

}  // namespace ulvetraku::encoders
