#pragma once
// Encoders of EAN-13 (JAN-13), EAN-8 (JAN-8), UPC-A and UPC-E: modulo-10
// check digits and the number-set tables; each returns one character per
// module, "1" dark and "0" light, or an empty string where no symbol is drawn.
#include <array>
#include <cstdint>
#include <string>

namespace ulvetraku::encoders {

// Seven-module characters, leftmost module in bit 6, a set bit dark: JAN-13
// by leading digit (70 bytes a row), JAN-8 and UPC-A (set A then set C),
// UPC-E by number system and check digit (60 bytes a row).
extern const std::array<std::uint8_t, 700> jan13_patterns;
extern const std::array<std::uint8_t, 20> jan8_patterns;
extern const std::array<std::uint8_t, 1200> upc_e_patterns;

// The value of a character read as a decimal digit; 0 for anything but "0" to "9".
int digit_value(char c);
// The text with `insertion` before its 1-based `position`; a position
// outside the text inserts at its nearer end.
std::string insert_at(std::string text, int position, std::string insertion);

// Appends the seven modules of a digit value (0 to 9) in number set 'A', 'B' or 'C'.
void append_digit(std::string& pattern, char number_set, int digit);

std::string encode_jan13(std::string code);
std::string encode_jan8(std::string code);
std::string encode_upc_a(std::string code);
std::string encode_upc_e(std::string code);

// The digits a symbol carries for the code, check digit included, each
// character as its encoder reads it (anything but a digit as 0); empty where
// it draws no symbol. Printed by the retail text layout.
std::string jan13_digits(std::string code);
std::string jan8_digits(std::string code);
std::string upc_a_digits(std::string code);
std::string upc_e_digits(std::string code);

}  // namespace ulvetraku::encoders
