#pragma once
// The characters of a UTF-8 text. A byte sequence that is not well-formed
// UTF-8 reads as U+FFFD, one replacement per maximal ill-formed part, so any
// text splits into characters and every byte belongs to exactly one of them.
#include <cstddef>
#include <string_view>

namespace lcl {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

struct TUTF8Char {
    char32_t CodePoint;  // ReplacementCharacter for ill-formed bytes
    std::size_t Size;    // bytes taken, at least 1 inside the text
};

// The character that starts at byte `pos` of `text` (pos < text.size()).
TUTF8Char UTF8CharAt(std::string_view text, std::size_t pos);

// The number of characters of `text`.
std::size_t UTF8Length(std::string_view text);

}  // namespace lcl
