#include "symbologies/symbol_text.h"

#include "platform/strings/utf8.h"
#include "symbologies/gs1/validator.h"

namespace ulvetraku {

namespace {

// Whether the character at `pos` is well-formed (a U+FFFD of the text itself takes three bytes).
bool well_formed(const lcl::utf8_char& c) {
    return c.code_point != lcl::replacement_character || c.size == 3;
}

void append_utf8(std::string& out, unsigned char byte) {
    if (byte < 0x80) {
        out += char(byte);
    } else {
        out += char(0xC0 | (byte >> 6));
        out += char(0x80 | (byte & 0x3F));
    }
}

}  // namespace

symbol_bytes bytes_of_code(std::string_view code, bool gs1) {
    if (!gs1) return bytes_of_text(code);
    symbol_bytes result;
    const gs1::element_string parsed = gs1::parse_element_string(code);
    if (parsed.error) result.not_element_string = true;
    else result.bytes = gs1::transmitted_data(parsed.elements);
    return result;
}

symbol_bytes bytes_of_text(std::string_view text) {
    symbol_bytes result;
    bool latin1 = true, ascii = true;
    for (std::size_t pos = 0; pos < text.size();) {
        const lcl::utf8_char c = lcl::utf8_char_at(text, pos);
        if (!well_formed(c)) return {std::string(text), 0, true};
        if (c.code_point > 0xFF) latin1 = false;
        if (c.code_point > 0x7F) ascii = false;
        pos += c.size;
    }
    if (!latin1) return {std::string(text), eci_utf8, false};
    if (!ascii) result.eci = eci_latin1;
    for (std::size_t pos = 0; pos < text.size();) {
        const lcl::utf8_char c = lcl::utf8_char_at(text, pos);
        result.bytes += char(c.code_point);
        pos += c.size;
    }
    return result;
}

std::string text_of_bytes(std::string_view bytes, int eci) {
    if (eci == eci_utf8) return std::string(bytes);
    std::string text;
    for (const char b : bytes) append_utf8(text, static_cast<unsigned char>(b));
    return text;
}

}  // namespace ulvetraku
