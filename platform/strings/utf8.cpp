#include "platform/strings/utf8.h"

#include <cstdint>

namespace lcl {

namespace {

// What a lead byte announces: the number of continuation bytes, the bits it
// contributes, and the range allowed for the second byte (which rules out
// overlong forms, surrogates and code points above U+10FFFF).
struct lead_rule {
    int continuations;
    std::uint8_t payload_mask;
    std::uint8_t second_min, second_max;
};

lead_rule rule_of(std::uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {1, 0x1F, 0x80, 0xBF};
    if (lead == 0xE0) return {2, 0x0F, 0xA0, 0xBF};
    if (lead == 0xED) return {2, 0x0F, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {2, 0x0F, 0x80, 0xBF};
    if (lead == 0xF0) return {3, 0x07, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {3, 0x07, 0x80, 0xBF};
    if (lead == 0xF4) return {3, 0x07, 0x80, 0x8F};
    return {0, 0, 0, 0};  // a continuation byte, C0, C1 or F5 to FF: never a lead
}

}  // namespace

utf8_char utf8_char_at(std::string_view text, std::size_t pos) {
    const auto lead = std::uint8_t(text[pos]);
    if (lead < 0x80) return {lead, 1};
    const lead_rule rule = rule_of(lead);
    if (rule.continuations == 0) return {replacement_character, 1};
    char32_t code_point = lead & rule.payload_mask;
    std::size_t size = 1;
    for (int i = 0; i < rule.continuations; ++i, ++size) {
        if (pos + size >= text.size()) return {replacement_character, size};
        const auto next = std::uint8_t(text[pos + size]);
        const bool fits = i == 0 ? next >= rule.second_min && next <= rule.second_max : (next & 0xC0) == 0x80;
        if (!fits) return {replacement_character, size};
        code_point = code_point << 6 | (next & 0x3F);
    }
    return {code_point, size};
}

std::size_t utf8_length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += utf8_char_at(text, pos).size) ++count;
    return count;
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace lcl
