#pragma once
// The characters of a UTF-8 text. A byte sequence that is not well-formed
// UTF-8 reads as U+FFFD, one replacement per maximal ill-formed part, so any
// text splits into characters and every byte belongs to exactly one of them.
#include <cstddef>
#include <string>
#include <string_view>

namespace lcl {

inline constexpr char32_t replacement_character = 0xFFFD;

struct utf8_char {
    char32_t code_point;  // replacement_character for ill-formed bytes
    std::size_t size;    // bytes taken, at least 1 inside the text
};

// The character that starts at byte `pos` of `text` (pos < text.size()).
utf8_char utf8_char_at(std::string_view text, std::size_t pos);

// The number of characters of `text`.
std::size_t utf8_length(std::string_view text);

// Appends the UTF-8 form of code point `c` (at most U+10FFFF) to `out`.
void append_utf8(std::string& out, char32_t c);

}  // namespace lcl
