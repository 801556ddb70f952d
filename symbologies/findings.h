#pragma once
// What a check finds in a symbol: findings with their severity and position,
// and the report that a symbology's code check writes them to, each message
// led by the symbology's name and the user's text quoted by the one rule.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ulvetraku {

enum class severity {
    error,   // the symbol does not carry the code
    warning  // the symbol carries the code but will not scan or read well
};

struct finding {
    severity level;
    std::size_t position;  // 1-based position in code (one byte a character); 0: the code as a whole
    std::string message;   // names the symbology, what is wrong and what to change
};

// Findings about single characters beyond `listed_characters` are counted in
// one finding at the end (count_unlisted), not listed.
struct code_report {
    static constexpr std::size_t listed_characters = 10;
    std::string_view name;
    std::vector<finding>& findings;
    std::size_t character_errors = 0;

    void error(std::size_t position, const std::string& text);
    void warning(std::size_t position, const std::string& text);
    void count_unlisted();
    // "the code is empty; give ..."
    void empty_code(const std::string& what_to_give);
};

// A byte of the user's in single quotes for a message, by the one quoting rule
// (lcl::in_quotes): control characters and bytes above 127 escaped.
std::string quoted_character(char c);
// The start of a text of the user's, quoted, for a message.
std::string excerpt(std::string_view text);
// " at position N"
std::string at_position(std::size_t position);

}  // namespace ulvetraku
