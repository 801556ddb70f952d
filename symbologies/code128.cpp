#include "symbologies/code128.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <optional>
#include <span>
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

// The symbols the encoder places besides data, by column, named once: each
// code set's start and stop, FNC4 and Shift in code sets A and B, and the
// change from each code set to each other.
struct named_symbols {
    std::array<int, 3> start, stop;
    std::array<int, 2> fnc4, shift;
    std::array<std::array<int, 3>, 3> change;  // by column, then by the column changed to
};
const named_symbols& symbols() {
    static const named_symbols named = [] {
        named_symbols s{};
        for (int column = column_a; column <= column_c; ++column) {
            const auto c = std::size_t(column);
            s.start[c] = *value_named(column, start_names[c]);
            s.stop[c] = *value_named(column, "stop");
            for (int to = column_a; to <= column_c; ++to)
                if (to != column) s.change[c][std::size_t(to)] = *value_named(column, change_names[std::size_t(to)]);
        }
        s.fnc4 = {*value_named(column_a, "FNC4"), *value_named(column_b, "FNC4")};
        s.shift = {*value_named(column_a, "SHIFT"), *value_named(column_b, "SHIFT")};
        return s;
    }();
    return named;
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

// The tables a step reads, fetched once a symbol rather than once a step.
struct step_tables {
    const name_index& names = names_by_column();
    const named_symbols& named = symbols();
};

// Every code set places FNC1 where the code marks one. Code set C places a
// pair of digits. Code sets A and B place one byte: its lower seven bits,
// through a Shift when only the other of A and B holds them, after an FNC4
// when its upper bit differs from the extended mode (latched by two FNC4 in
// a row, bytes above 127 then placed without one). The step is written in
// place into `here`, a step of no symbols.
void step_at(const step_tables& tables, code_text text, std::size_t position, int column, bool extended, step& here) {
    const auto place = [&here](int value) { here.values[here.count++] = value; };
    const std::string_view code = text.bytes;
    if (text.fnc1_marks && code[position] == fnc1_mark) {
        place(fnc1_value);
        here.taken = 1;
        return;
    }
    const name_index& names = tables.names;
    if (column == column_c) {
        const std::string_view pair = code.substr(position, 2);
        const std::int16_t value = is_digit_pair(pair)
                                       ? names[std::size_t(column_c)].by_digit_pair[digit_pair_index(pair)]
                                       : value_named(column_c, pair).value_or(column_names::none);
        if (value != column_names::none) place(value);
        here.taken = 2;
        return;
    }
    const char low = char(code[position] & 0x7f);
    if (bool(code[position] & 0x80) != extended) place(tables.named.fnc4[std::size_t(column)]);
    const std::int16_t value = names[std::size_t(column)].by_character[std::uint8_t(low)];
    if (value != column_names::none) {
        place(value);
    } else {
        const int other = column == column_a ? column_b : column_a;
        place(tables.named.shift[std::size_t(column)]);
        place(names[std::size_t(other)].by_character[std::uint8_t(low)]);
    }
    here.taken = 1;
}

// The encoder's state between symbols: the code set and the extended mode.
constexpr int states = 6;
constexpr int code_set_of(int state) { return state % 3; }
constexpr bool extended_in(int state) { return state >= 3; }
constexpr int state_of(int column, bool extended) { return column + (extended ? 3 : 0); }

// Symbol counts; `impossible` for a move that cannot place the text, far
// enough below overflow that adding a few symbols to it stays impossible.
using cost = std::uint32_t;
constexpr cost impossible = cost(1) << 30;

// The symbols that code sets A and B place for each byte that marks no FNC1,
// by state (those of code set C unused): one to three, made once by step_at.
using byte_costs = std::array<std::array<std::uint8_t, 256>, states>;
const byte_costs& costs_of_bytes() {
    static const byte_costs table = [] {
        byte_costs counts{};
        const step_tables tables;
        for (int state = 0; state < states; ++state) {
            if (code_set_of(state) == column_c) continue;
            for (int byte = 0; byte < 256; ++byte) {
                const char c = char(byte);
                step here;
                step_at(tables, {{&c, 1}}, 0, code_set_of(state), extended_in(state), here);
                counts[std::size_t(state)][std::size_t(byte)] = std::uint8_t(here.count);
            }
        }
        return counts;
    }();
    return table;
}

// What a state does next: place the text at the position, change code set, or toggle the extended mode.
enum class move : std::uint8_t { place, to_b, to_a, to_c, toggle };
constexpr std::array<move, 5> moves_by_preference{move::place, move::to_b, move::to_a, move::to_c, move::toggle};

// The state a move leads to.
constexpr int target_of(int state, move m) {
    if (m == move::toggle) return state_of(code_set_of(state), !extended_in(state));
    if (m == move::place) return state;
    return state_of(m == move::to_a ? column_a : m == move::to_b ? column_b : column_c, extended_in(state));
}

// By state and move, the state a change or toggle leads to; none for a
// change to the code set in use and a toggle in code set C.
constexpr std::int8_t no_target = -1;
constexpr auto change_targets = [] {
    std::array<std::array<std::int8_t, moves_by_preference.size()>, states> targets{};
    for (int state = 0; state < states; ++state)
        for (const move m : moves_by_preference) {
            const int target = target_of(state, m);
            const bool leads =
                m != move::place && target != state && !(m == move::toggle && code_set_of(state) == column_c);
            targets[std::size_t(state)][std::size_t(m)] = leads ? std::int8_t(target) : no_target;
        }
    return targets;
}();

// The symbols a change (1) or a toggle (2) places, and the fewest symbols
// after it, given each state's fewest at the position; impossible for a move
// that leads nowhere.
constexpr cost change_cost(int state, move m, const std::array<cost, states>& here) {
    const std::int8_t target = change_targets[std::size_t(state)][std::size_t(m)];
    if (target == no_target) return impossible;
    return (m == move::toggle ? 2 : 1) + here[std::size_t(target)];
}

// The fewest symbols that take each state to each other state by changes
// and toggles alone (0 to itself): the shortest paths over the moves' costs.
using state_distances = std::array<std::array<cost, states>, states>;
constexpr state_distances between_states = [] {
    state_distances d{};
    for (int from = 0; from < states; ++from)
        for (int to = 0; to < states; ++to) d[std::size_t(from)][std::size_t(to)] = from == to ? 0 : impossible;
    for (bool lowered = true; lowered;) {
        lowered = false;
        for (int to = 0; to < states; ++to) {
            std::array<cost, states> toward{};  // each state's distance to `to`
            for (int s = 0; s < states; ++s) toward[std::size_t(s)] = d[std::size_t(s)][std::size_t(to)];
            for (int from = 0; from < states; ++from)
                for (const move m : moves_by_preference) {
                    if (m == move::place) continue;
                    const cost c = change_cost(from, m, toward);
                    if (c < toward[std::size_t(from)]) {
                        toward[std::size_t(from)] = d[std::size_t(from)][std::size_t(to)] = c;
                        lowered = true;
                    }
                }
        }
    }
    return d;
}();

// Each position's move by state, found from the end back.
using moves_by_state = std::array<move, states>;

// With all six states: a state's fewest is, over every state, the changes
// and toggles that reach it and its placing; the state keeps its first move,
// by preference, that reaches its fewest.
void choose_among_all_states(const std::array<cost, states>& placing, std::array<cost, states>& here,
                             moves_by_state& chosen) {
    for (std::size_t s = 0; s < states; ++s) {
        cost fewest = impossible;
        for (std::size_t to = 0; to < states; ++to) fewest = std::min(fewest, between_states[s][to] + placing[to]);
        here[s] = fewest;
    }
    for (int state = 0; state < states; ++state) {
        const auto s = std::size_t(state);
        for (const move m : moves_by_preference)
            if ((m == move::place ? placing[s] : change_cost(state, m, here)) == here[s]) {
                chosen[s] = m;
                break;
            }
    }
}

// Outside the extended mode, where one change reaches any other code set, the
// same comes to this: a state's fewest is its placing, or one more than the
// least placing when that is fewer, and it then changes to the first code set
// by preference that places in the least.
void choose_outside_extended_mode(const std::array<cost, states>& placing, std::array<cost, states>& here,
                                  moves_by_state& chosen) {
    const cost least = std::min({placing[column_a], placing[column_b], placing[column_c]});
    const move to_least = placing[column_b] == least   ? move::to_b
                          : placing[column_a] == least ? move::to_a
                                                       : move::to_c;
    for (const int column : {column_a, column_b, column_c}) {
        const auto s = std::size_t(column);
        here[s] = std::min(placing[s], least + 1);
        chosen[s] = placing[s] <= least + 1 ? move::place : to_least;
    }
}

// Fewest symbols from every position and state, from the end back: a state's
// cost at a position is, over every state, the changes and toggles that reach
// it and its placing there (the text after it costs what it costs from the
// next position, or the one after for a digit pair). Then each state keeps its
// first move, by preference, that reaches its cost. Ties thus keep the code
// set, then prefer B (the printable characters), and latch last. Returns the
// fewest from the first position.
//
// A text without bytes above 127 is searched outside the extended mode alone
// (`used` 3): there a toggle only adds FNC4 symbols, so every path through the
// extended mode costs more than the same path without its toggles, and the
// costs and moves outside it are the same as with all six states.
template <int used>
std::array<cost, states> search(code_text code, std::span<moves_by_state> chosen) {
    const byte_costs& byte_cost = costs_of_bytes();
    std::array<cost, states> here{}, next{}, after_next{};  // the fewest at the position, and 1 and 2 on
    for (std::size_t position = code.size(); position-- > 0;) {
        after_next = next;
        next = here;
        const auto byte = std::uint8_t(code.bytes[position]);
        const bool fnc1 = code.fnc1_marks && code.bytes[position] == fnc1_mark;
        // Code set C holds digit pairs only.
        const bool pair =
            position + 1 < code.size() && is_digit(code.bytes[position]) && is_digit(code.bytes[position + 1]);
        std::array<cost, states> placing;
        for (int state = 0; state < used; ++state) {
            const auto s = std::size_t(state);
            if (fnc1)
                placing[s] = 1 + next[s];
            else if (code_set_of(state) != column_c)
                placing[s] = byte_cost[s][byte] + next[s];
            else
                placing[s] = pair ? 1 + after_next[s] : impossible;
        }
        if constexpr (used == states)
            choose_among_all_states(placing, here, chosen[position]);
        else
            choose_outside_extended_mode(placing, here, chosen[position]);
    }
    return here;
}

std::array<cost, states> shortest_paths(code_text code, std::span<moves_by_state> chosen) {
    const bool extended_bytes =
        std::any_of(code.bytes.begin(), code.bytes.end(), [](char c) { return bool(c & 0x80); });
    return extended_bytes ? search<states>(code, chosen) : search<3>(code, chosen);
}

// The data symbols of a usual code and the moves found for it fit in this
// room, so that encoding does not go to the heap.
struct encoding_room {
    std::array<std::byte, 4096> room;
    std::pmr::monotonic_buffer_resource arena{room.data(), room.size()};
};
using symbol_values = std::pmr::vector<int>;

// One data symbol per character (A, B) or digit pair (C), as long as the code
// set holds the whole code on its own; false when it does not.
bool single_set_data(const step_tables& tables, std::string_view code, int column, symbol_values& data) {
    data.reserve(code.size());
    for (std::size_t position = 0; position < code.size();) {
        step here;
        step_at(tables, {code}, position, column, false, here);
        if (here.count != 1) return false;
        data.push_back(here.values[0]);
        position += here.taken;
    }
    return true;
}

// The fewest data symbols that place every byte of the code, starting in code
// set `start` outside the extended mode, by the moves found.
void shortest_data(const step_tables& tables, code_text code, std::span<const moves_by_state> chosen, int start,
                   symbol_values& data) {
    int state = state_of(start, false);
    for (std::size_t position = 0; position < code.size();) {
        const move m = chosen[position][std::size_t(state)];
        const int column = code_set_of(state);
        if (m == move::place) {
            step here;
            step_at(tables, code, position, column, extended_in(state), here);
            for (std::size_t i = 0; i < here.count; ++i) data.push_back(here.values[i]);
            position += here.taken;
            continue;
        }
        const int target = target_of(state, m);
        if (m == move::toggle) {
            data.push_back(tables.named.fnc4[std::size_t(column)]);
            data.push_back(tables.named.fnc4[std::size_t(column)]);
        } else {
            data.push_back(tables.named.change[std::size_t(column)][std::size_t(code_set_of(target))]);
        }
        state = target;
    }
}

// Start, data, check and stop symbols. The check symbol weighs the start
// value once and each data symbol by its position, modulo 103. Each symbol's modules are
// copied into the pattern, made at its size.
std::string symbol_pattern(const named_symbols& named, int column, std::span<const int> data) {
    std::string pattern(symbol_modules * (data.size() + 2) + stop_modules, '0');
    char* out = pattern.data();
    const auto put = [&out](int value) {
        std::memcpy(out, code128_patterns[std::size_t(value)][pattern_column].data(), symbol_modules);
        out += symbol_modules;
    };
    const int start = named.start[std::size_t(column)];
    put(start);
    // The weighted sum is taken modulo 103 once, at the end.
    std::uint64_t weighted = std::uint64_t(start), position = 0;
    for (const int value : data) {
        put(value);
        weighted += std::uint64_t(value) * ++position;
    }
    put(int(weighted % 103));
    std::memcpy(out, code128_patterns[std::size_t(named.stop[std::size_t(column)])][pattern_column].data(),
                stop_modules);
    return pattern;
}

}  // namespace

std::string code128_lookup(int column, const std::string& name) {
    const auto value = value_named(column, name);
    return value ? std::string(code128_patterns[std::size_t(*value)][pattern_column]) : std::string();
}

int code128_value(int column, const std::string& name) { return value_named(column, name).value_or(0); }

// A code that the selected code set holds throughout is written in that set
// alone; any other code is written completely with Shift, code changes and FNC4.
std::string encode_code128(const std::string& code, const symbol_options& options) {
    const std::size_t found = code_set_letters.find(options.code_set);
    if (found == std::string_view::npos) return {};
    const int column = int(found);
    const step_tables tables;
    encoding_room room;
    symbol_values data(&room.arena);
    if (!single_set_data(tables, code, column, data)) {
        data.clear();
        std::pmr::vector<moves_by_state> chosen(code.size(), &room.arena);
        const std::array<cost, states> fewest = shortest_paths({code}, chosen);
        data.reserve(fewest[std::size_t(state_of(column, false))]);
        shortest_data(tables, {code}, chosen, column, data);
    }
    return symbol_pattern(tables.named, column, data);
}

// The start code set is the one from which the fewest symbols follow; ties
// take C, then B, then A.
std::string encode_code128_fnc1(std::string_view data) {
    const code_text text{data, true};
    encoding_room room;
    std::pmr::vector<moves_by_state> chosen(data.size(), &room.arena);
    const std::array<cost, states> fewest = shortest_paths(text, chosen);
    int start = column_c;
    for (const int column : {column_b, column_a})
        if (fewest[std::size_t(state_of(column, false))] < fewest[std::size_t(state_of(start, false))]) start = column;
    const step_tables tables;
    symbol_values values(&room.arena);
    values.reserve(fewest[std::size_t(state_of(start, false))]);
    shortest_data(tables, text, chosen, start, values);
    return symbol_pattern(tables.named, start, values);
}

}  // namespace ulvetraku::encoders
