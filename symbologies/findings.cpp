/*
 * Implements code_report's findings, each message led by the report's name, plus the quoted
 * fragments that messages embed.
 */
#include "symbologies/findings.h"

#include "platform/strings/quoted.h"

namespace ulvetraku {

void code_report::error(std::size_t position, const std::string& text) {
    // Errors at position 0 are always kept. Positioned ones increment character_errors and only
    // the first 10 are kept, so count_unlisted must run after the last error.
    if (position != 0 && ++character_errors > listed_characters) return;
    findings.push_back({severity::error, position, std::string(name) + ": " + text});
}

void code_report::warning(std::size_t position, const std::string& text) {
    findings.push_back({severity::warning, position, std::string(name) + ": " + text});
}

void code_report::count_unlisted() {
    // After 13 character errors, this adds one finding reporting 3 more.
    if (character_errors <= listed_characters) return;
    findings.push_back({severity::error, 0, std::string(name) + ": " + std::to_string(character_errors - listed_characters) +
                                                " more characters as above at later positions"});
}

void code_report::empty_code(const std::string& what_to_give) { error(0, "the code is empty; give " + what_to_give); }

std::string quoted_character(char c) { return lcl::in_quotes(std::string_view(&c, 1)); }

std::string excerpt(std::string_view text) {
    constexpr std::size_t shown = 20;
    // Texts longer than 20 bytes show their first 20 quoted, followed by "...".
    return text.size() <= shown ? lcl::in_quotes(text) : lcl::in_quotes(text.substr(0, shown)) + "...";
}

std::string at_position(std::size_t position) { return " at position " + std::to_string(position); }

}  // namespace ulvetraku
