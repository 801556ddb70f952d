#include "symbologies/gs1/ai_table.h"

#include <cstddef>

namespace ulvetraku::gs1 {

namespace {

// Made at build time by scripts/gs1-ai-table from third_party/gs1/gs1-syntax-dictionary.txt.
constexpr ai_entry entries[] = {
#include "gs1_ai_rows.inc"
};

// Every AI of 2 to 4 digits has a key of its own: those of 2 digits take
// keys 0 to 99, of 3 digits 100 to 1099, of 4 digits 1100 to 11099.
constexpr std::size_t shortest_ai = 2, longest_ai = 4;
constexpr std::size_t first_key[] = {0, 0, 0, 100, 1100};
constexpr std::size_t key_count = 11100;

constexpr bool is_ai(std::string_view ai) {
    if (ai.size() < shortest_ai || ai.size() > longest_ai) return false;
    for (const char c : ai)
        if (c < '0' || c > '9') return false;
    return true;
}

constexpr std::size_t key_of(std::string_view ai) {
    std::size_t number = 0;
    for (const char c : ai) number = number * 10 + std::size_t(c - '0');
    return first_key[ai.size()] + number;
}

// By key, the index of the AI's row; no_row for an AI the dictionary lacks.
using row_index = std::uint16_t;
constexpr row_index no_row = 0xffff;
static_assert(std::size(entries) < no_row, "the rows do not fit the index");

consteval std::array<row_index, key_count> rows_by_key() {
    std::array<row_index, key_count> rows{};
    rows.fill(no_row);
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        const ai_entry& e = entries[i];
        if (!is_ai(e.first) || e.first.size() != e.last.size()) throw "a row's AIs are not 2 to 4 digits of one length";
        for (std::size_t key = key_of(e.first); key <= key_of(e.last); ++key) {
            if (rows[key] != no_row) throw "two rows hold one AI";
            rows[key] = row_index(i);
        }
    }
    return rows;
}
constexpr std::array<row_index, key_count> row_by_key = rows_by_key();

// Lexical order is the dictionary's order, which ai_entries() promises.
consteval bool in_lexical_order() {
    for (std::size_t i = 1; i < std::size(entries); ++i)
        if (!(entries[i - 1].last < entries[i].first)) return false;
    return true;
}
static_assert(in_lexical_order(), "the dictionary's entries are not in the lexical order of their AIs");

}  // namespace

std::span<const ai_entry> ai_entries() { return entries; }

const ai_entry* find_ai(std::string_view ai) {
    if (!is_ai(ai)) return nullptr;
    const row_index row = row_by_key[key_of(ai)];
    return row == no_row ? nullptr : &entries[row];
}

}  // namespace ulvetraku::gs1
