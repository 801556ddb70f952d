#include "symbologies/gs1/ai_table.h"

#include <algorithm>

namespace ulvetraku::gs1 {

namespace {

// Made at build time by scripts/gs1-ai-table from third_party/gs1/gs1-syntax-dictionary.txt.
constexpr ai_entry entries[] = {
#include "gs1_ai_rows.inc"
};

// Binary search needs the rows in lexical order of their first AI.
consteval bool in_lexical_order() {
    for (std::size_t i = 1; i < std::size(entries); ++i)
        if (!(entries[i - 1].last < entries[i].first)) return false;
    return true;
}
static_assert(in_lexical_order(), "the dictionary's entries are not in the lexical order of their AIs");

}  // namespace

std::span<const ai_entry> ai_entries() { return entries; }

const ai_entry* find_ai(std::string_view ai) {
    // AIs are prefix-free, so the AI's row, when there is one, is the last
    // row that starts at or before it in lexical order.
    const auto after = std::upper_bound(std::begin(entries), std::end(entries), ai,
                                        [](std::string_view key, const ai_entry& e) { return key < e.first; });
    if (after == std::begin(entries)) return nullptr;
    const ai_entry& row = *(after - 1);
    return row.first.size() == ai.size() && ai <= row.last ? &row : nullptr;
}

}  // namespace ulvetraku::gs1
