#include "platform/streaming/utf16.h"

#include "platform/streaming/text_codes.h"

namespace lcl::form_syntax {

namespace {

// The code point of the well-formed UTF-8 character at `at` and its length; length 0 when none stands there.
std::pair<std::uint32_t, std::size_t> utf8_character(std::string_view s, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[at + i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || at + length > s.size()) return {0, 0};
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {0, 0};
        code = code << 6 | (byte(i) & 0x3F);
    }
    const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {0, 0};
    return {code, length};
}

}  // namespace

std::vector<std::uint16_t> utf16_units(std::string_view utf8) {
    std::vector<std::uint16_t> units;
    units.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto [code, length] = utf8_character(utf8, at);
        if (length == 0) {
            units.push_back(static_cast<unsigned char>(utf8[at++]));
        } else if (code >= 0x10000) {
            units.push_back(std::uint16_t(0xD800 + ((code - 0x10000) >> 10)));
            units.push_back(std::uint16_t(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            units.push_back(std::uint16_t(code));
        }
        at += length;
    }
    return units;
}

std::optional<std::string> utf8_text(const std::vector<std::uint16_t>& units) {
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t code = units[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00u);
        if (!append_character_code(text, code)) return std::nullopt;
    }
    return text;
}

}  // namespace lcl::form_syntax
