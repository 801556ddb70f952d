#pragma once
// Texts in form descriptions: 'quoted' printable ASCII and whole UTF-8
// characters, #nnn codes for every other byte (#0 to #255 stand for the byte
// itself, larger codes for the UTF-8 bytes of that character), and identifiers,
// which compare without regard to ASCII case.
#include <cstdint>
#include <string>
#include <string_view>

namespace lcl {

inline constexpr std::uint32_t max_character_code = 0x10FFFF;

// Appends the bytes that #code stands for; false for a UTF-16 surrogate (no character).
bool append_character_code(std::string& bytes, std::uint32_t code);

// The text as a description writes it: 'quoted' runs and #nnn codes ('' when empty).
std::string quoted_text(std::string_view bytes);

bool same_identifier(std::string_view a, std::string_view b);

// One byte for a message: 'c' when printable, else the byte #nnn.
std::string describe_byte(char c);

}  // namespace lcl
