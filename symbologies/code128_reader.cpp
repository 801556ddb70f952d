#include "symbologies/symbol_readers.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Code 128 read from its modules: each symbol's six element widths give its
// value; the values are read as a scanner reads them, with code changes,
// Shift and FNC4 (two in a row latch the upper half of the bytes, two more
// unlatch it). GS1-128 is read the same way: its first data symbol is FNC1,
// and every later FNC1 reads as a group separator.
namespace ulvetraku::readers {

namespace {

// Element widths (bar, space, bar, space, bar, space) by value; the stop symbol has a seventh bar.
constexpr std::array<std::string_view, 107> symbol_widths{
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

constexpr int shift = 98, code_c = 99, code_b = 100, code_a = 101, fnc1 = 102, start_a = 103, stop = 106;
constexpr char group_separator = '\x1d';
constexpr std::size_t symbol_modules = 11;

// The widths of the runs of equal modules, from a bar.
std::optional<std::string> run_widths(std::string_view modules) {
    if (modules.empty() || modules.front() != '1') return std::nullopt;
    std::string widths;
    for (std::size_t at = 0; at < modules.size();) {
        std::size_t end = at;
        while (end < modules.size() && modules[end] == modules[at]) ++end;
        if (end - at > 9) return std::nullopt;
        widths += char('0' + (end - at));
        at = end;
    }
    return widths;
}

// Six element widths of 1 to 4 read as a number in base 4; -1 when a width is outside.
int widths_key(std::string_view widths) {
    int key = 0;
    for (const char width : widths) {
        if (width < '1' || width > '4') return -1;
        key = key * 4 + (width - '1');
    }
    return key;
}

// The values of the symbols of six elements by the key of their widths; -1 for none.
const std::array<std::int8_t, 4096>& values_by_widths() {
    static const std::array<std::int8_t, 4096> values = [] {
        std::array<std::int8_t, 4096> table;
        table.fill(-1);
        for (std::size_t value = 0; value < stop; ++value) table[std::size_t(widths_key(symbol_widths[value]))] = std::int8_t(value);
        return table;
    }();
    return values;
}

std::optional<int> symbol_value(std::string_view modules) {
    const auto widths = run_widths(modules);
    if (!widths) return std::nullopt;
    if (widths->size() == symbol_widths[stop].size())
        return *widths == symbol_widths[stop] ? std::optional<int>(stop) : std::nullopt;
    const int key = widths->size() == 6 ? widths_key(*widths) : -1;
    const int value = key < 0 ? -1 : values_by_widths()[std::size_t(key)];
    return value < 0 ? std::nullopt : std::optional<int>(value);
}

// The values from start to check; none unless the pattern is whole symbols and the stop.
std::optional<std::vector<int>> symbol_values(std::string_view pattern) {
    constexpr std::size_t stop_modules = 13;
    if (pattern.size() < 2 * symbol_modules + stop_modules || (pattern.size() - stop_modules) % symbol_modules != 0)
        return std::nullopt;
    if (symbol_value(pattern.substr(pattern.size() - stop_modules)) != stop) return std::nullopt;
    std::vector<int> values;
    for (std::size_t at = 0; at + stop_modules < pattern.size(); at += symbol_modules) {
        const auto value = symbol_value(pattern.substr(at, symbol_modules));
        if (!value || *value == stop) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

// The decoder's state between symbols.
struct decoder {
    int set;  // 0 A, 1 B, 2 C
    bool gs1;  // FNC1 reads as a group separator; else a plain-text reading cannot take it
    bool shifted = false, fnc4_next = false, fnc4_all = false;
    std::string text;

    // Reads one data symbol; false for a symbol the reading cannot take.
    bool read(int value) {
        const int in = shifted ? 1 - set : set;
        const bool was_shifted = shifted;
        shifted = false;
        if (value == fnc1 && gs1 && !was_shifted) {
            text += group_separator;
            return true;
        }
        if (in == 2) return read_in_c(value);
        if (value < 96) {
            const int low = in == 0 && value >= 64 ? value - 64 : value + 32;
            text += char(low | ((fnc4_all != fnc4_next) ? 0x80 : 0));
            fnc4_next = false;
            return true;
        }
        if (was_shifted) return false;
        if (value == shift) return shifted = true;
        if (value == (in == 0 ? code_a : code_b)) {
            fnc4_all = fnc4_next ? !fnc4_all : fnc4_all;
            fnc4_next = !fnc4_next;
            return true;
        }
        return change(value);
    }

    bool read_in_c(int value) {
        if (value < 100) {
            text += {char('0' + value / 10), char('0' + value % 10)};
            return true;
        }
        return change(value);
    }

    bool change(int value) {
        if (value != code_a && value != code_b && value != code_c) return false;
        set = value == code_a ? 0 : value == code_b ? 1 : 2;
        return true;
    }
};

// The symbol's text; for GS1-128 the data after the leading FNC1, led by the symbology identifier ]C1.
symbol_reading read_symbol(std::string_view pattern, bool gs1) {
    const auto values = symbol_values(pattern);
    if (!values || values->front() < start_a || values->front() > start_a + 2) return {};
    if (gs1 && (values->size() < 3 || (*values)[1] != fnc1)) return {};
    decoder d{values->front() - start_a, gs1, false, false, false, {}};
    int sum = values->front();
    for (std::size_t i = 1; i + 1 < values->size(); ++i) {
        if (!d.read((*values)[i])) return {};
        sum = (sum + (*values)[i] * int(i % 103)) % 103;
    }
    if (d.shifted || d.fnc4_next) return {};
    return {true, sum % 103 == values->back(), gs1 ? "]C1" + d.text.substr(1) : d.text};
}

}  // namespace

symbol_reading read_code128(std::string_view pattern) { return read_symbol(pattern, false); }
symbol_reading read_gs1_128(std::string_view pattern) { return read_symbol(pattern, true); }

// ---- What a code should read as, and what keeps a symbol from carrying it.

std::string check_code128_code(const std::string& code, const symbol_options& options, code_report& r) {
    if (std::string_view("ABC").find(options.code_set) == std::string_view::npos)
        r.error(0, "code_set " + quoted_character(options.code_set) + " is not A, B or C, so no symbol is drawn; use A, B or C");
    if (code.empty()) r.empty_code("at least one character");
    return code;
}

}  // namespace ulvetraku::readers
