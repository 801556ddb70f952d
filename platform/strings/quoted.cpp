#include "platform/strings/quoted.h"

#include "platform/strings/utf8.h"

namespace lcl {

namespace {

void append_hex(std::string& out, std::string_view bytes) {
    static constexpr char hex[] = "0123456789abcdef";
    for (const char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        out += std::string("\\x") + hex[byte >> 4] + hex[byte & 0xF];
    }
}

// Whether the character at these bytes is shown as it is: not a control
// character, and not ill-formed bytes (which read as U+FFFD, unlike a U+FFFD written in the text).
bool shown_as_is(utf8_char c, std::string_view bytes) {
    if (c.code_point == replacement_character) return bytes == "\xEF\xBF\xBD";
    return c.code_point >= 0x20 && c.code_point != 0x7F && !(c.code_point >= 0x80 && c.code_point <= 0x9F);
}

// Bidirectional controls and other format characters that show nothing, and
// the line and paragraph separators, which end a line where they are shown.
bool invisible(char32_t c) {
    return c == 0xAD || c == 0x61C || c == 0x180E || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB) || c == 0xE0001 ||
           (c >= 0xE0020 && c <= 0xE007F);
}

}  // namespace

std::string escaped(std::string_view text, escapes also) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const utf8_char c = utf8_char_at(text, at);
        const std::string_view bytes = text.substr(at, c.size);
        at += c.size;
        if (c.code_point == '\n')
            out += "\\n";
        else if (c.code_point == '\t')
            out += "\\t";
        else if (c.code_point == '\\' && also.backslash)
            out += "\\\\";
        else if (shown_as_is(c, bytes) && !(also.invisible && invisible(c.code_point)))
            out += bytes;
        else
            append_hex(out, bytes);
    }
    return out;
}

std::string in_quotes(std::string_view text) { return "'" + escaped(text) + "'"; }

}  // namespace lcl
