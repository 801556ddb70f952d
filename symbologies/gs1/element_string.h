#pragma once
// GS1 element strings as people write them: application identifiers in
// parentheses, "(01)09506000134352(10)ABC", or in square brackets,
// "[01]09506000134352[10]ABC", each followed by its data. In the parentheses
// form a parenthesis that is data is written "\(" or "\)"; in the bracket
// form parentheses are data as they stand (no GS1 character set holds a
// square bracket). The parser splits the text and finds each AI's row in the
// dictionary's table; validator.h checks it.
#include "symbologies/gs1/ai_table.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ulvetraku::gs1 {

struct element {
    std::string_view ai;        // the AI's digits as written
    const ai_entry* row;        // the AI's row in the dictionary's table; nullptr for an AI it lacks
    std::string_view data;      // the data, escapes resolved
    std::size_t position;       // 1-based position of the AI's opening bracket in the text
    std::size_t data_position;  // 1-based position of the data's first character
    std::string_view written;   // the data as written, escapes included

    // The 1-based position in the text of the data's character at `index`.
    std::size_t position_of(std::size_t index) const;
};

// A text that is no element string: where, and what to change.
struct syntax_error {
    std::size_t position;  // 1-based; 0: the text as a whole
    std::string message;
};

struct element_string {
    std::vector<element> elements;
    std::optional<syntax_error> error;  // set: `elements` holds those read before it
    // The data of the elements written with escapes, which their `data`
    // views; the other elements' data views the text itself.
    std::unique_ptr<char[]> unescaped;
};

// Splits the text into its elements; stops at the first syntax error. The
// elements view the text: it must outlive them.
element_string parse_element_string(std::string_view text);

}  // namespace ulvetraku::gs1
