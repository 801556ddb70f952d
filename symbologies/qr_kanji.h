#pragma once
// QR Code's Kanji mode: the double-byte Shift JIS characters of JIS X 0208
// (0x8140-0x9FFC and 0xE040-0xEBBF), 13 bits each, and the Shift JIS form
// of a text that Kanji mode and the other modes carry without an ECI
// designator, as decoders read Kanji segments as Shift JIS.
#include <optional>
#include <string>
#include <string_view>

namespace ulvetraku::qr {

// The character of a 13-bit Kanji value; 0 when it stands for none
// (qr_kanji_table.cpp, made by scripts/qr-kanji-table).
char32_t kanji_character(unsigned value);

// The 13-bit Kanji value of a character, or -1 when Kanji mode has none.
int kanji_value(char32_t c);

// The Kanji value of a character's two Shift JIS bytes (a pair of the Shift JIS form).
unsigned kanji_value_of(unsigned char lead, unsigned char trail);

// The Shift JIS form of well-formed UTF-8 text: ASCII as it is, each other
// character as its two Shift JIS bytes (the first from 0x81 up); none when
// a character has no Kanji value or is one of '\' and '~', which decoders
// that take bytes for Shift JIS read as the yen sign and the overline.
std::optional<std::string> shift_jis_form(std::string_view utf8);

// Appends the UTF-8 of a Kanji value's character; false when it stands for none.
bool append_kanji(std::string& text, unsigned value);

}  // namespace ulvetraku::qr
