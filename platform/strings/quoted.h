#pragma once
// The one rule for showing the user's text in a message (the command's, the
// symbol check's): in single quotes, with control characters (ASCII and C1),
// DEL and bytes that are not UTF-8 written as escapes (\n, \t, \x1b), so
// that a message stays on one line and cannot steer the terminal.
#include <string>
#include <string_view>

namespace lcl {

// The text with those characters escaped, and nothing else changed.
std::string escaped(std::string_view text);

// The escaped text in single quotes.
std::string in_quotes(std::string_view text);

}  // namespace lcl
