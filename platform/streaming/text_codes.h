#pragma once
// Texts in form descriptions: 'quoted' printable ASCII and every byte above
// 127 as it stands (whole UTF-8 characters and bytes of none alike), #nnn codes
// for control characters; a code names a Unicode character, held as its UTF-8
// bytes, so that no byte of a text could be written as a code. Identifiers compare without regard to ASCII case.
#include <cstdint>
#include <string>
#include <string_view>

namespace lcl {

inline constexpr std::uint32_t max_character_code = 0x10FFFF;

// Appends the UTF-8 bytes of the character #code; false for a UTF-16 surrogate (no character).
bool append_character_code(std::string& bytes, std::uint32_t code);

// The text as a description writes it: 'quoted' runs and #nnn codes ('' when empty);
// it reads back byte for byte.
std::string quoted_text(std::string_view bytes);

bool same_identifier(std::string_view a, std::string_view b);

// One byte for a message: 'c' when printable, else the byte #nnn.
std::string describe_byte(char c);

}  // namespace lcl
