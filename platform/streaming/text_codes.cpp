#include "platform/streaming/text_codes.h"

#include <algorithm>

namespace lcl {

namespace {

bool printable_ascii(unsigned char c) { return c >= 0x20 && c < 0x7F; }
bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 character of two to four bytes at `at`, or 0.
std::size_t utf8_character_length(std::string_view s, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[at + i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || at + length > s.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if (!continuation(byte(i))) return 0;
    // No overlong forms, no surrogates, nothing beyond U+10FFFF.
    if (lead == 0xE0 && byte(1) < 0xA0) return 0;
    if (lead == 0xED && byte(1) >= 0xA0) return 0;
    if (lead == 0xF0 && byte(1) < 0x90) return 0;
    if (lead == 0xF4 && byte(1) >= 0x90) return 0;
    return length;
}

}  // namespace

bool append_character_code(std::string& bytes, std::uint32_t code) {
    if (code < 0x100) {
        bytes += char(code);
    } else if (code < 0x800) {
        bytes += char(0xC0 | code >> 6);
        bytes += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        if (code >= 0xD800 && code <= 0xDFFF) return false;
        bytes += char(0xE0 | code >> 12);
        bytes += char(0x80 | (code >> 6 & 0x3F));
        bytes += char(0x80 | (code & 0x3F));
    } else {
        bytes += char(0xF0 | code >> 18);
        bytes += char(0x80 | (code >> 12 & 0x3F));
        bytes += char(0x80 | (code >> 6 & 0x3F));
        bytes += char(0x80 | (code & 0x3F));
    }
    return true;
}

std::string quoted_text(std::string_view bytes) {
    std::string out;
    bool in_quotes = false;
    const auto quote = [&](bool open) {
        if (in_quotes != open) out += '\'';
        in_quotes = open;
    };
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (const std::size_t length = printable_ascii(c) ? 1 : utf8_character_length(bytes, i)) {
            quote(true);
            out.append(bytes.substr(i, length));
            if (c == '\'') out += '\'';
            i += length;
        } else {
            quote(false);
            out += '#' + std::to_string(c);
            ++i;
        }
    }
    quote(false);
    return out.empty() ? "''" : out;
}

bool same_identifier(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c | 0x20) : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string describe_byte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return printable_ascii(byte) ? "'" + std::string(1, c) + "'" : "the byte #" + std::to_string(byte);
}

}  // namespace lcl
