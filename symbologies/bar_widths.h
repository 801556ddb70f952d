#pragma once
// How a pattern string becomes bars: the runs of dark and light columns, in
// narrow widths (modules), that a painter passes over from the symbol's left
// edge, one run per step of the painter. Shared by the control's painters,
// its symbol size and the symbol check, so that all of them see one symbol.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ulvetraku {

enum class element_rule : std::uint8_t {
    // One character a module: "1" dark, anything else light.
    modules,
    // One character an element, "1" wide and anything else narrow, bars and
    // spaces alternating from a bar; a narrow light gap after every
    // `character_elements` elements (0: none), after which a bar follows again.
    alternating,
    // Every element a bar followed by a narrow space, and one more narrow
    // space after the elements i (from 1) with i mod `character_elements` =
    // `character_end`: Standard 2 of 5's space between characters.
    bars_with_spaces,
};

struct bar_layout {
    element_rule rule = element_rule::modules;
    std::size_t character_elements = 0;
    std::size_t character_end = 0;
};

// A run of columns: `units` narrow widths, dark or light.
struct bar_run {
    bool dark;
    std::int64_t units;
};

// Units of one element: a wide one is nw_ratio narrow widths, none for a ratio below 1.
constexpr std::int64_t element_units(char element, std::int32_t nw_ratio) {
    if (element != '1') return 1;
    return nw_ratio < 1 ? 0 : nw_ratio;
}

// Calls visit(bar_run) for each run of the pattern, left to right.
template <class Visit>
void for_each_run(const bar_layout& layout, std::string_view pattern, std::int32_t nw_ratio, Visit&& visit) {
    if (layout.rule == element_rule::modules) {
        for (const char module : pattern) visit(bar_run{module == '1', 1});
        return;
    }
    if (layout.rule == element_rule::bars_with_spaces) {
        for (std::size_t i = 1; i <= pattern.size(); ++i) {
            visit(bar_run{true, element_units(pattern[i - 1], nw_ratio)});
            visit(bar_run{false, 1});
            if (i % layout.character_elements == layout.character_end) visit(bar_run{false, 1});
        }
        return;
    }
    bool dark = true;
    for (std::size_t i = 1; i <= pattern.size(); ++i) {
        visit(bar_run{dark, element_units(pattern[i - 1], nw_ratio)});
        dark = !dark;
        if (layout.character_elements != 0 && i % layout.character_elements == 0) {
            visit(bar_run{false, 1});
            dark = !dark;
        }
    }
}

// Calls visit(bar_run) for each stretch of the pattern: its runs of one shade
// joined, so that dark and light alternate. Modules are scanned for the
// changes of shade rather than visited one by one.
template <class Visit>
void for_each_stretch(const bar_layout& layout, std::string_view pattern, std::int32_t nw_ratio, Visit&& visit) {
    if (layout.rule == element_rule::modules) {
        for (std::size_t from = 0; from < pattern.size();) {
            const bool dark = pattern[from] == '1';
            std::size_t to = from + 1;
            while (to < pattern.size() && (pattern[to] == '1') == dark) ++to;
            visit(bar_run{dark, std::int64_t(to - from)});
            from = to;
        }
        return;
    }
    bar_run stretch{true, 0};
    for_each_run(layout, pattern, nw_ratio, [&](bar_run run) {
        if (run.dark != stretch.dark && stretch.units != 0) {
            visit(stretch);
            stretch.units = 0;
        }
        stretch = {run.dark, stretch.units + run.units};
    });
    if (stretch.units != 0) visit(stretch);
}

}  // namespace ulvetraku
