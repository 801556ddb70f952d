#include "platform/strings/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lcl::replacement_character;

std::vector<char32_t> characters_of(std::string_view text) {
    std::vector<char32_t> result;
    for (std::size_t pos = 0; pos < text.size();) {
        const lcl::utf8_char c = lcl::utf8_char_at(text, pos);
        result.push_back(c.code_point);
        pos += c.size;
    }
    return result;
}

// A text, and the characters it reads as.
struct Case {
    const char* name;
    std::string text;
    std::vector<char32_t> characters;
};

const Case cases[] = {
    {"ascii is one character a byte", "AZ09", {'A', 'Z', '0', '9'}},
    {"nul bytes are characters", std::string("A\0B", 3), {'A', 0, 'B'}},
    {"two-byte character", "\xC3\xBC", {0xFC}},
    {"three-byte character", "\xE2\x82\xAC", {0x20AC}},
    {"four-byte character", "\xF0\x9F\x98\x80", {0x1F600}},
    {"largest code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
    {"lone continuation byte", "\x80", {replacement_character}},
    {"byte never used in utf-8", "\xFF" "A", {replacement_character, 'A'}},
    {"truncated sequence is one replacement", "\xE2\x82" "A", {replacement_character, 'A'}},
    {"truncated at the end of the text", "A\xF0\x9F\x98", {'A', replacement_character}},
    {"overlong two-byte form", "\xC0\x80", {replacement_character, replacement_character}},
    {"overlong three-byte form", "\xE0\x80\x80", {replacement_character, replacement_character, replacement_character}},
    {"surrogate", "\xED\xA0\x80", {replacement_character, replacement_character, replacement_character}},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80",
     {replacement_character, replacement_character, replacement_character, replacement_character}},
    {"lead byte followed by ascii", "\xC3" "A", {replacement_character, 'A'}},
};

TEST(Utf8, EveryTextSplitsIntoCharactersCoveringEachByteOnce) {
    for (const Case& c : cases) {
        EXPECT_EQ(characters_of(c.text), c.characters) << c.name;
        EXPECT_EQ(lcl::utf8_length(c.text), c.characters.size()) << c.name;
    }
}

// Appending a well-formed character's code point gives back its bytes: each
// length's first and last code point, so a wrong lead byte or shift shows.
TEST(Utf8, AppendingACodePointWritesItsBytes) {
    for (const char* bytes : {"\x7F", "\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xEF\xBF\xBF",
                              "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF"}) {
        std::string out = "A";
        lcl::append_utf8(out, lcl::utf8_char_at(bytes, 0).code_point);
        EXPECT_EQ(out, std::string("A") + bytes) << bytes;
    }
}

}  // namespace
