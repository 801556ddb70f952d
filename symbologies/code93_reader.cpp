#include "symbologies/code93.h"
#include "symbologies/symbol_readers.h"

#include <optional>

// Code 93 read from its modules: each nine-module character's element widths
// give its value; start and stop, then the check characters C and K, and
// the full ASCII pairs of the shift characters read as their bytes.
namespace ulvetraku::readers {

namespace {

constexpr std::size_t character_modules = 9;
constexpr int first_shift = 43;
// The shift characters ($) (%) (/) (+) as the full ASCII pairs name them.
constexpr std::string_view shifts = "$%/+";

// The value of nine modules from a bar: three bars and three spaces; none when no character has them.
std::optional<int> value_of(std::string_view modules) {
    std::string widths;
    for (std::size_t at = 0; at < modules.size();) {
        std::size_t end = at;
        while (end < modules.size() && modules[end] == modules[at]) ++end;
        widths += char('0' + (end - at));
        at = end;
    }
    if (modules.front() != '1' || modules.back() != '0') return std::nullopt;
    for (std::size_t value = 0; value < encoders::code93_widths.size(); ++value)
        if (encoders::code93_widths[value] == widths) return int(value);
    return std::nullopt;
}

// The values between start and stop; none unless the pattern is whole characters and the termination bar.
std::optional<std::string> values_of(std::string_view pattern) {
    if (pattern.size() < 4 * character_modules + 1 || (pattern.size() - 1) % character_modules != 0 ||
        pattern.back() != '1')
        return std::nullopt;
    std::string values;
    for (std::size_t at = 0; at + 1 < pattern.size(); at += character_modules) {
        const auto value = value_of(pattern.substr(at, character_modules));
        if (!value) return std::nullopt;
        values += char(*value);
    }
    const bool framed = values.front() == encoders::code93_start_stop && values.back() == encoders::code93_start_stop;
    if (!framed || values.substr(1, values.size() - 2).find(char(encoders::code93_start_stop)) != std::string::npos)
        return std::nullopt;
    return values.substr(1, values.size() - 2);
}

std::optional<std::string> text_of(std::string_view data) {
    std::string text;
    for (std::size_t at = 0; at < data.size(); ++at) {
        const int value = data[at];
        if (value < first_shift) {
            text += encoders::code93_characters[std::size_t(value)];
            continue;
        }
        const bool letter_follows = at + 1 < data.size() && data[at + 1] >= 10 && data[at + 1] < 36;
        const auto byte = letter_follows ? full_ascii_byte(shifts[std::size_t(value - first_shift)],
                                                           encoders::code93_characters[std::size_t(data[at + 1])])
                                         : std::nullopt;
        if (!byte) return std::nullopt;
        text += *byte;
        ++at;
    }
    return text;
}

}  // namespace

symbol_reading read_code93(std::string_view pattern) {
    const auto values = values_of(pattern);
    if (!values || values->size() < 2) return {};
    const std::string_view data = std::string_view(*values).substr(0, values->size() - 2);
    const auto text = text_of(data);
    if (!text) return {};
    const std::string_view with_c = std::string_view(*values).substr(0, values->size() - 1);
    const bool check_holds = encoders::code93_check_value(data, 20) == (*values)[values->size() - 2] &&
                             encoders::code93_check_value(with_c, 15) == values->back();
    return {true, check_holds, *text};
}

std::string check_code93_code(const std::string& code, const symbol_options&, code_report& r) {
    return check_ascii_code(code, r);
}

}  // namespace ulvetraku::readers
