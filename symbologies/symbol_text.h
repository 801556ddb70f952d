#pragma once
// How the text of a code becomes the bytes of a 2-D symbol, and back: ASCII
// as it is; other text that Latin-1 holds as Latin-1 bytes under ECI 3 (the
// designator, rather than the default character set, because readers guess
// at bytes above 127 without one, often Shift JIS); other text that one of
// the ISO/IEC 8859 parts holds as its bytes under its designator (the
// first of ECI 4 to 18: one byte a character where UTF-8 takes two or
// three); other well-formed UTF-8 as UTF-8 bytes under ECI 26; bytes that
// are not well-formed UTF-8 as they are, without a designator (readers show
// them as Latin-1 characters, or guess).
#include <string>
#include <string_view>

namespace ulvetraku {

inline constexpr int eci_latin1 = 3, eci_utf8 = 26;

struct symbol_bytes {
    std::string bytes;
    int eci = 0;                // 0: none; else the ECI designator to put first
    bool not_utf8 = false;      // the text was not well-formed UTF-8 and goes byte for byte
    bool not_element_string = false;  // GS1 mode: the code is no GS1 element string, so it has no bytes
};

symbol_bytes bytes_of_text(std::string_view text);

// The bytes of a 2-D symbol's code: bytes_of_text, or in GS1 mode the data a
// scanner transmits for the element string ("(01)...(10)..." or "[01]..."):
// the AIs and their data, GS (0x1D) where an FNC1 separator ends an element,
// all ASCII and without a designator.
symbol_bytes bytes_of_code(std::string_view code, bool gs1);

// What a reader shows for bytes read under an ECI designator (0: none): UTF-8 text.
std::string text_of_bytes(std::string_view bytes, int eci);

// The character of a byte in the ISO/IEC 8859 part that ECI 3 to 18 names
// (iso8859_tables.cpp, made by scripts/iso8859-tables); 0 when it has none.
char32_t iso8859_character(int eci, unsigned char byte);

}  // namespace ulvetraku
