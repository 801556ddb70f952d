#include "symbologies/symbol_text.h"

#include "platform/strings/utf8.h"
#include "symbologies/gs1/validator.h"

#include <optional>
#include <utility>

namespace ulvetraku {

namespace {

// Whether the character at `pos` is well-formed (a U+FFFD of the text itself takes three bytes).
bool well_formed(const lcl::utf8_char& c) {
    return c.code_point != lcl::replacement_character || c.size == 3;
}

// The first ECI from 4 to 18 whose ISO/IEC 8859 part holds every character, with the bytes; none when none does.
std::optional<symbol_bytes> single_bytes_of(std::string_view text) {
    for (int eci = eci_latin1 + 1; eci <= eci_latin1 + 15; ++eci) {
        symbol_bytes result{{}, eci, false, false};
        bool held = true;
        for (std::size_t pos = 0; pos < text.size() && held;) {
            const lcl::utf8_char c = lcl::utf8_char_at(text, pos);
            pos += c.size;
            if (c.code_point < 0x80) {
                result.bytes += char(c.code_point);
                continue;
            }
            held = false;
            for (unsigned byte = 0x80; byte <= 0xFF && !held; ++byte)
                if (iso8859_character(eci, static_cast<unsigned char>(byte)) == c.code_point) {
                    result.bytes += char(byte);
                    held = true;
                }
        }
        if (held) return result;
    }
    return std::nullopt;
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
    if (!latin1) {
        if (std::optional<symbol_bytes> single = single_bytes_of(text)) return *std::move(single);
        return {std::string(text), eci_utf8, false};
    }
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
    // Other designators (and none) as Latin-1, the ISO/IEC 8859 parts by their tables.
    const int part = eci > eci_latin1 && eci <= eci_latin1 + 15 && eci != 14 ? eci : eci_latin1;
    std::string text;
    for (const char b : bytes) lcl::append_utf8(text, iso8859_character(part, static_cast<unsigned char>(b)));
    return text;
}

}  // namespace ulvetraku
