#include "symbologies/qr_kanji.h"

#include "platform/strings/utf8.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace ulvetraku::qr {

namespace {

constexpr unsigned kanji_values = 8192;

// The Kanji values in the order of their characters, for looking a character up.
const std::vector<std::pair<char32_t, unsigned>>& by_character() {
    static const std::vector<std::pair<char32_t, unsigned>> table = [] {
        std::vector<std::pair<char32_t, unsigned>> t;
        for (unsigned value = 0; value < kanji_values; ++value)
            if (const char32_t c = kanji_character(value)) t.emplace_back(c, value);
        std::sort(t.begin(), t.end());
        return t;
    }();
    return table;
}

// A Kanji value's Shift JIS code: its high and low parts (in 0xC0s) less
// 0x8140, or 0xC140 past 0x9FFC.
unsigned shift_jis_code(unsigned value) {
    const unsigned packed = (value / 0xC0) << 8 | value % 0xC0;
    return packed + 0x8140 <= 0x9FFC ? packed + 0x8140 : packed + 0xC140;
}

}  // namespace

int kanji_value(char32_t c) {
    const auto& table = by_character();
    const auto at = std::lower_bound(table.begin(), table.end(), std::pair<char32_t, unsigned>{c, 0});
    return at != table.end() && at->first == c ? int(at->second) : -1;
}

unsigned kanji_value_of(unsigned char lead, unsigned char trail) {
    const unsigned code = unsigned(lead) << 8 | trail;
    const unsigned packed = code - (code <= 0x9FFC ? 0x8140 : 0xC140);
    return (packed >> 8) * 0xC0 + (packed & 0xFF);
}

std::optional<std::string> shift_jis_form(std::string_view utf8) {
    std::string form;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const lcl::utf8_char c = lcl::utf8_char_at(utf8, pos);
        pos += c.size;
        if (c.code_point == '\\' || c.code_point == '~') return std::nullopt;
        if (c.code_point < 0x80) {
            form += char(c.code_point);
            continue;
        }
        const int value = kanji_value(c.code_point);
        if (value < 0) return std::nullopt;
        const unsigned code = shift_jis_code(unsigned(value));
        form += char(code >> 8);
        form += char(code & 0xFF);
    }
    return form;
}

bool append_kanji(std::string& text, unsigned value) {
    const char32_t c = kanji_character(value);
    if (c == 0) return false;
    lcl::append_utf8(text, c);
    return true;
}

}  // namespace ulvetraku::qr
