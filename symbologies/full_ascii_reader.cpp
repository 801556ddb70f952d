#include "symbologies/symbol_readers.h"

#include <array>

// Full ASCII read from shift and letter pairs, by the rule of the pairs
// rather than the encoders' table; Code 39 full ASCII read through Code 39.
namespace ulvetraku::readers {

namespace {

constexpr std::string_view code39_shifts = "$%/+";

// The pairs by shift: a shift and the letters from `first` to `last` stand
// for the bytes from `first_byte` on.
struct pair_rule {
    char shift, first, last;
    int first_byte;
};
constexpr std::array<pair_rule, 14> pair_rules{{
    {'$', 'A', 'Z', 1},   {'%', 'A', 'E', 27},  {'%', 'F', 'J', 59},  {'%', 'K', 'O', 91}, {'%', 'P', 'T', 123},
    {'%', 'U', 'U', 0},   {'%', 'V', 'V', 64},  {'%', 'W', 'W', 96},  {'%', 'X', 'X', 127}, {'%', 'Y', 'Y', 127},
    {'%', 'Z', 'Z', 127}, {'/', 'A', 'O', 33},  {'/', 'Z', 'Z', 58},  {'+', 'A', 'Z', 97},
}};

}  // namespace

std::optional<char> full_ascii_byte(char shift, char letter) {
    for (const pair_rule& rule : pair_rules)
        if (rule.shift == shift && letter >= rule.first && letter <= rule.last)
            return char(rule.first_byte + (letter - rule.first));
    return std::nullopt;
}

symbol_reading read_code39_full_ascii(std::string_view pattern, bool with_check) {
    symbol_reading reading = read_code39(pattern, with_check);
    if (!reading.found) return reading;
    const std::string characters = with_check ? reading.text.substr(0, reading.text.size() - 1) : reading.text;
    std::string text;
    for (std::size_t at = 0; at < characters.size(); ++at) {
        const char shift = characters[at];
        if (code39_shifts.find(shift) == std::string_view::npos) {
            text += characters[at];
            continue;
        }
        const auto byte = at + 1 < characters.size() ? full_ascii_byte(shift, characters[at + 1]) : std::nullopt;
        if (!byte) return {};
        text += *byte;
        ++at;
    }
    reading.text = text;
    return reading;
}

std::string check_ascii_code(const std::string& code, code_report& r) {
    if (code.empty()) r.empty_code("any of the 128 ASCII characters");
    std::string carried;
    for (std::size_t p = 1; p <= code.size(); ++p) {
        const char c = code[p - 1];
        if (static_cast<unsigned char>(c) < 128)
            carried += c;
        else
            r.error(p, quoted_character(c) + at_position(p) + " is left out: " + std::string(r.name) +
                           " holds the 128 ASCII characters (bytes 0 to 127) only");
    }
    return carried;
}

std::string check_code39_full_ascii_code(const std::string& code, const symbol_options&, code_report& r) {
    return check_ascii_code(code, r);
}

}  // namespace ulvetraku::readers
