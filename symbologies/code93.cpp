#include "symbologies/code93.h"

#include "symbologies/full_ascii.h"

namespace ulvetraku::encoders {

// Code 93 by character value: the widths of its bar, space, bar, space, bar
// and space in modules (the standard's symbol character table).
const std::array<std::string_view, 48> code93_widths{
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114", "131211", "141111",  // 0-9
    "211113", "211212", "211311", "221112", "221211", "231111", "112113", "112212", "112311", "122112",  // A-J
    "132111", "111123", "111222", "111321", "121122", "131121", "212112", "212211", "211122", "211221",  // K-T
    "221121", "222111", "112122", "112221", "122121", "123111",                                          // U-Z
    "121131", "311112", "311211", "321111", "112131", "113121", "211131",  // - . space $ / + %
    "121221", "312111", "311121", "122211",                              // ($) (%) (/) (+)
    "111141",                                                            // start/stop
};

namespace {

constexpr int check_c_weights = 20, check_k_weights = 15;
constexpr int modulus = 47;
// The full ASCII shifts $ % / + as Code 93's shift characters ($) (%) (/) (+).
constexpr std::string_view shifts = "$%/+";
constexpr int first_shift = 43;

// Each value's nine modules, "1" dark and "0" light, made once from its widths.
constexpr std::size_t symbol_modules = 9;
using modules_by_value = std::array<std::array<char, symbol_modules>, 48>;
const modules_by_value& modules_of_values() {
    static const modules_by_value table = [] {
        modules_by_value modules{};
        for (std::size_t value = 0; value < modules.size(); ++value) {
            std::size_t at = 0;
            bool dark = true;
            for (const char width : code93_widths[value]) {
                for (int w = 0; w < width - '0'; ++w) modules[value][at++] = dark ? '1' : '0';
                dark = !dark;
            }
        }
        return modules;
    }();
    return table;
}

void append_modules(std::string& pattern, const modules_by_value& modules, int value) {
    const std::array<char, symbol_modules>& these = modules[std::size_t(value)];
    pattern.append(these.data(), these.size());
}

}  // namespace

int code93_check_value(std::string_view values, int max_weight) {
    int sum = 0, weight = 1;
    for (auto v = values.rbegin(); v != values.rend(); ++v) {
        sum = (sum + weight * int(*v)) % modulus;
        weight = weight == max_weight ? 1 : weight + 1;
    }
    return sum;
}

std::string code93_values(std::string_view code) {
    std::string values;
    values.reserve(2 * code.size());
    for (const char c : code) {
        if (static_cast<unsigned char>(c) >= full_ascii_pairs.size()) continue;
        const std::size_t own = code93_characters.find(c);
        if (own != std::string_view::npos) {
            values += char(own);
            continue;
        }
        const std::string_view pair = full_ascii_pairs[std::size_t(c)];
        values += char(first_shift + int(shifts.find(pair[0])));
        values += char(code93_characters.find(pair[1]));
    }
    return values;
}

std::string encode_code93(std::string code) {
    std::string values = code93_values(code);
    values += char(code93_check_value(values, check_c_weights));
    values += char(code93_check_value(values, check_k_weights));
    const modules_by_value& modules = modules_of_values();
    std::string pattern;
    pattern.reserve(symbol_modules * (values.size() + 2) + 1);
    append_modules(pattern, modules, code93_start_stop);
    for (const char value : values) append_modules(pattern, modules, value);
    append_modules(pattern, modules, code93_start_stop);
    pattern += '1';  // the termination bar
    return pattern;
}

}  // namespace ulvetraku::encoders
