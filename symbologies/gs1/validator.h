#pragma once
// The GS1 validator: checks an element string's AIs and data against the GS1
// dictionary (every AI known, lengths, character sets, check digits, dates
// and the other content checks, the AIs that must or must not go together),
// and makes the data a scanner transmits and the text printed under a symbol.
// Usable without a control, by any symbology that carries GS1 data.
#include "symbologies/gs1/element_string.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ulvetraku::gs1 {

// What a scanner transmits between elements whose AI has no predefined length.
constexpr char group_separator = '\x1d';

struct gs1_finding {
    std::size_t position;  // 1-based position in the text; 0: the text as a whole
    std::string message;   // "AI (17) at position 19: '271332' is not a date (month 13)"
};

// The findings about the elements, in the order of the text.
std::vector<gs1_finding> validate(std::span<const element> elements);

struct checked_element_string {
    element_string parsed;
    std::vector<gs1_finding> findings;  // the syntax error, or what validate finds
};
// Parses and validates a text in one step.
checked_element_string check_element_string(std::string_view text);

// Whether a separator follows the AI's data when more data follows: every AI
// but those of predefined length (unknown AIs included).
bool separator_follows(std::string_view ai);

// The AIs and their data, a group separator after each element that needs
// one but the last: what a scanner transmits after the symbology identifier.
std::string transmitted_data(std::span<const element> elements);
// The same appended to `data`.
void append_transmitted_data(std::string& data, std::span<const element> elements);

// The text under the symbol: each AI in parentheses before its data.
std::string bracketed_text(std::span<const element> elements);

}  // namespace ulvetraku::gs1
