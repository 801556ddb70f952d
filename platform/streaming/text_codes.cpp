#include "platform/streaming/text_codes.h"

#include <algorithm>

namespace lcl {

namespace {

bool printable_ascii(unsigned char c) { return c >= 0x20 && c < 0x7F; }

}  // namespace

bool append_character_code(std::string& bytes, std::uint32_t code) {
    if (code < 0x80) {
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
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (printable_ascii(c) || c >= 0x80) {
            quote(true);
            out += char(c);
            if (c == '\'') out += '\'';
        } else {
            quote(false);
            out += '#' + std::to_string(c);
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
