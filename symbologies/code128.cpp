#include "symbologies/code128.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ulvetraku::encoders {

namespace {

constexpr int column_a = 0;
constexpr int column_b = 1;
constexpr int column_c = 2;
constexpr int pattern_column = 3;

// By code-set column: the code_set letter that selects it, its start symbol, and the symbol that changes to it.
constexpr std::string_view code_set_letters = "ABC";
constexpr std::size_t symbol_modules = 11, stop_modules = 13;
constexpr std::array<std::string_view, 3> start_names{"startA", "startB", "startC"};
constexpr std::array<std::string_view, 3> change_names{"codeA", "codeB", "codeC"};

// Each code-set column's names with their values, so that a look-up takes
// constant time however long the code; no name occurs twice in a column.
// Characters and digit pairs, the names looked up for every character, are
// found by index, the other names by hash.
struct column_names {
    static constexpr std::int16_t none = -1;
    std::array<std::int16_t, 256> by_character;
    std::array<std::int16_t, 100> by_digit_pair;
    std::unordered_map<std::string_view, int> others;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_digit_pair(std::string_view name) { return name.size() == 2 && is_digit(name[0]) && is_digit(name[1]); }
std::size_t digit_pair_index(std::string_view pair) { return std::size_t((pair[0] - '0') * 10 + (pair[1] - '0')); }

using name_index = std::array<column_names, 3>;
const name_index& names_by_column() {
    static const name_index index = [] {
        name_index columns;
        for (column_names& names : columns) {
            names.by_character.fill(column_names::none);
            names.by_digit_pair.fill(column_names::none);
        }
        for (std::size_t value = 0; value < code128_patterns.size(); ++value)
            for (std::size_t column = 0; column < columns.size(); ++column) {
                const std::string_view name = code128_patterns[value][column];
                column_names& names = columns[column];
                if (name.size() == 1)
                    names.by_character[std::uint8_t(name[0])] = std::int16_t(value);
                else if (is_digit_pair(name))
                    names.by_digit_pair[digit_pair_index(name)] = std::int16_t(value);
                else
                    names.others.emplace(name, int(value));
            }
        return columns;
    }();
    return index;
}

// The value of the symbol that a code-set column names `name`; none for a name
// the column lacks, and for a column number that names no code set.
std::optional<int> value_named(int column, std::string_view name) {
    if (column < column_a || column > column_c) return std::nullopt;
    const column_names& names = names_by_column()[std::size_t(column)];
    std::int16_t value = column_names::none;
    if (name.size() == 1) {
        value = names.by_character[std::uint8_t(name[0])];
    } else if (is_digit_pair(name)) {
        value = names.by_digit_pair[digit_pair_index(name)];
    } else if (const auto found = names.others.find(name); found != names.others.end()) {
        value = std::int16_t(found->second);
    }
    return value == column_names::none ? std::nullopt : std::optional<int>(value);
}

// FNC4 and Shift in code sets A and B, by column: placed before many a character.
struct shift_symbols {
    std::array<int, 2> fnc4, shift;
};
const shift_symbols& shifts() {
    static const shift_symbols symbols{{*value_named(column_a, "FNC4"), *value_named(column_b, "FNC4")},
                                       {*value_named(column_a, "SHIFT"), *value_named(column_b, "SHIFT")}};
    return symbols;
}

// The symbols that place the text at one position in one code set, without a
// change of code set, and the number of characters they take.
struct step {
    std::array<int, 4> values{};
    std::size_t count = 0;  // 0: the code set cannot place the text here
    std::size_t taken = 0;
};

// The code to place, and whether its group separators stand for FNC1.
struct code_text {
    std::string_view bytes;
    bool fnc1_marks = false;
    std::size_t size() const { return bytes.size(); }
};

constexpr char fnc1_mark = '\x1d';
constexpr int fnc1_value = 102;

// Every code set places FNC1 where the code marks one. Code set C places a
// pair of digits. Code sets A and B place one byte: its lower seven bits,
// through a Shift when only the other of A and B holds them, after an FNC4
// when its upper bit differs from the extended mode (latched by two FNC4 in
// a row, bytes above 127 then placed without one). The step is written in
// place into `here`, a step of no symbols: one returned and copied whole just
// after its values were stored one by one made the processor wait for the
// stores (a third of the search's time).
void step_at(code_text text, std::size_t position, int column, bool extended, step& here) {
    const auto place = [&here](int value) { here.values[here.count++] = value; };
    const std::string_view code = text.bytes;
    if (text.fnc1_marks && code[position] == fnc1_mark) {
        place(fnc1_value);
        here.taken = 1;
        return;
    }
    const std::array<column_names, 3>& names = names_by_column();
    if (column == column_c) {
        const std::string_view pair = code.substr(position, 2);
        const std::int16_t value = is_digit_pair(pair) ? names[std::size_t(column_c)].by_digit_pair[digit_pair_index(pair)]
                                                       : value_named(column_c, pair).value_or(column_names::none);
        if (value != column_names::none) place(value);
        here.taken = 2;
        return;
    }
    const char low = char(code[position] & 0x7f);
    if (bool(code[position] & 0x80) != extended) place(shifts().fnc4[std::size_t(column)]);
    if (const std::int16_t value = names[std::size_t(column)].by_character[std::uint8_t(low)]; value != column_names::none) {
        place(value);
    } else {
        const int other = column == column_a ? column_b : column_a;
        place(shifts().shift[std::size_t(column)]);
        place(names[std::size_t(other)].by_character[std::uint8_t(low)]);
    }
    here.taken = 1;
}

// One data symbol per character (A, B) or digit pair (C), as long as the code
// set holds the whole code on its own.
std::optional<std::vector<int>> single_set_data(std::string_view code, int column) {
    std::vector<int> data;
    data.reserve(code.size());
    for (std::size_t position = 0; position < code.size();) {
        step here;
        step_at({code}, position, column, false, here);
        if (here.count != 1) return std::nullopt;
        data.push_back(here.values[0]);
        position += here.taken;
    }
    return data;
}

// The encoder's state between symbols: the code set and the extended mode.
constexpr int states = 6;
int code_set_of(int state) { return state % 3; }
bool extended_in(int state) { return state >= 3; }
int state_of(int column, bool extended) { return column + (extended ? 3 : 0); }

// What a state does next: place the text at the position, change code set, or toggle the extended mode.
enum class move : std::uint8_t { place, to_b, to_a, to_c, toggle };
constexpr std::array<move, 5> moves_by_preference{move::place, move::to_b, move::to_a, move::to_c, move::toggle};

struct cost_table {
    std::vector<std::array<std::size_t, states>> fewest;  // symbols placing the code from the position on
    std::vector<std::array<move, states>> chosen;
};

// The state a move leads to, and the symbols it places before the next state decides.
int target_of(int state, move m) {
    if (m == move::toggle) return state_of(code_set_of(state), !extended_in(state));
    if (m == move::place) return state;
    return state_of(m == move::to_a ? column_a : m == move::to_b ? column_b : column_c, extended_in(state));
}

// The cost of a move at one position, given the states' costs there
// (changes, toggles), and after the text the step of each state places
// (placing); SIZE_MAX when impossible.
std::size_t move_cost(const std::array<step, states>& steps, std::size_t position, int state, move m, const cost_table& t,
                      const std::array<std::size_t, states>& here) {
    const int column = code_set_of(state);
    if (m == move::place) {
        const step& s = steps[std::size_t(state)];
        const std::size_t after = s.count == 0 ? SIZE_MAX : t.fewest[position + s.taken][std::size_t(state)];
        return after == SIZE_MAX ? SIZE_MAX : s.count + after;
    }
    if (m == move::toggle && column == column_c) return SIZE_MAX;
    const int target = target_of(state, m);
    if (target == state || here[std::size_t(target)] == SIZE_MAX) return SIZE_MAX;
    return (m == move::toggle ? 2 : 1) + here[std::size_t(target)];
}

// The fewest symbols that take each state to each other state by changes
// and toggles alone (0 to itself), SIZE_MAX where none do: the shortest paths
// over the moves' costs, made once.
using state_distances = std::array<std::array<std::size_t, states>, states>;
const state_distances& distances_between_states() {
    static const state_distances distances = [] {
        state_distances d;
        for (int from = 0; from < states; ++from)
            for (int to = 0; to < states; ++to) d[std::size_t(from)][std::size_t(to)] = from == to ? 0 : SIZE_MAX;
        const std::array<step, states> no_steps{};
        const cost_table no_table;
        for (bool lowered = true; lowered;) {
            lowered = false;
            for (int to = 0; to < states; ++to) {
                std::array<std::size_t, states> toward;  // each state's distance to `to`
                for (int s = 0; s < states; ++s) toward[std::size_t(s)] = d[std::size_t(s)][std::size_t(to)];
                for (int from = 0; from < states; ++from)
                    for (const move m : moves_by_preference) {
                        if (m == move::place) continue;
                        const std::size_t cost = move_cost(no_steps, 0, from, m, no_table, toward);
                        if (cost < toward[std::size_t(from)]) {
                            toward[std::size_t(from)] = d[std::size_t(from)][std::size_t(to)] = cost;
                            lowered = true;
                        }
                    }
            }
        }
        return d;
    }();
    return distances;
}

// Fewest symbols from every position and state, from the end back: a state's
// cost at a position is, over every state, the changes and toggles that reach
// it and its placing there (the text after it costs what it costs from the
// next position). Then each state keeps its first move, by preference, that
// reaches its cost. Ties thus keep the code set, then prefer B (the printable
// characters), and latch last.
cost_table shortest_paths(code_text code) {
    const std::size_t length = code.size();
    const state_distances& between = distances_between_states();
    cost_table t{std::vector<std::array<std::size_t, states>>(length + 1),
                 std::vector<std::array<move, states>>(length + 1)};
    t.fewest[length].fill(0);
    t.chosen[length].fill(move::place);
    for (std::size_t position = length; position-- > 0;) {
        std::array<std::size_t, states>& here = t.fewest[position];
        std::array<step, states> steps{};
        std::array<std::size_t, states> placing;
        for (int state = 0; state < states; ++state) {
            step_at(code, position, code_set_of(state), extended_in(state), steps[std::size_t(state)]);
            placing[std::size_t(state)] = move_cost(steps, position, state, move::place, t, here);
        }
        for (int state = 0; state < states; ++state) {
            std::size_t fewest = SIZE_MAX;
            for (int to = 0; to < states; ++to) {
                const std::size_t moves = between[std::size_t(state)][std::size_t(to)];
                if (moves != SIZE_MAX && placing[std::size_t(to)] != SIZE_MAX)
                    fewest = std::min(fewest, moves + placing[std::size_t(to)]);
            }
            here[std::size_t(state)] = fewest;
        }
        for (int state = 0; state < states; ++state)
            for (const move m : moves_by_preference)
                if (move_cost(steps, position, state, m, t, here) == here[std::size_t(state)]) {
                    t.chosen[position][std::size_t(state)] = m;
                    break;
                }
    }
    return t;
}

// The fewest data symbols that place every byte of the code, starting in code
// set `start` outside the extended mode.
std::vector<int> shortest_data(code_text code, const cost_table& t, int start) {
    std::vector<int> data;
    int state = state_of(start, false);
    for (std::size_t position = 0; position < code.size();) {
        const move m = t.chosen[position][std::size_t(state)];
        const int column = code_set_of(state);
        if (m == move::place) {
            step here;
            step_at(code, position, column, extended_in(state), here);
            data.insert(data.end(), here.values.begin(), here.values.begin() + here.count);
            position += here.taken;
            continue;
        }
        const int target = target_of(state, m);
        if (m == move::toggle)
            data.insert(data.end(), 2, *value_named(column, "FNC4"));
        else
            data.push_back(*value_named(column, change_names[std::size_t(code_set_of(target))]));
        state = target;
    }
    return data;
}

}  // namespace

std::string code128_lookup(int column, const std::string& name) {
    const auto value = value_named(column, name);
    return value ? std::string(code128_patterns[std::size_t(*value)][pattern_column]) : std::string();
}

int code128_value(int column, const std::string& name) { return value_named(column, name).value_or(0); }

namespace {

// Start, data, check and stop symbols. The check symbol weighs the start
// value once and each data symbol by its position.
std::string symbol_pattern(int column, const std::vector<int>& data) {
    const std::string start(start_names[std::size_t(column)]);
    std::string pattern;
    pattern.reserve(symbol_modules * (data.size() + 2) + stop_modules);
    pattern += code128_lookup(column, start);
    int check = code128_value(column, start) % 103;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const int value = data[i];
        pattern += code128_patterns[std::size_t(value)][pattern_column];
        check = (check + value * int((i + 1) % 103)) % 103;
    }
    pattern += code128_patterns[std::size_t(check)][pattern_column];
    pattern += code128_lookup(column, "stop");
    return pattern;
}

}  // namespace

// A code that the selected code set holds throughout is written in that set
// alone; any other code is written completely with Shift, code changes and FNC4.
std::string encode_code128(std::string code, const symbol_options& options) {
    const std::size_t found = code_set_letters.find(options.code_set);
    if (found == std::string_view::npos) return {};
    const int column = int(found);
    std::optional<std::vector<int>> data = single_set_data(code, column);
    if (!data) data = shortest_data({code}, shortest_paths({code}), column);
    return symbol_pattern(column, *data);
}

// The start code set is the one from which the fewest symbols follow; ties
// take C, then B, then A.
std::string encode_code128_fnc1(std::string_view data) {
    const code_text text{data, true};
    const cost_table t = shortest_paths(text);
    int start = column_c;
    for (const int column : {column_b, column_a})
        if (t.fewest[0][std::size_t(state_of(column, false))] < t.fewest[0][std::size_t(state_of(start, false))])
            start = column;
    return symbol_pattern(start, shortest_data(text, t, start));
}

}  // namespace ulvetraku::encoders
