#pragma once
// The one rule for showing the user's text in a message (the command's, the
// symbol check's): in single quotes, with control characters (ASCII and C1),
// DEL, bytes that are not UTF-8, bidirectional controls and other invisible
// format characters (U+202E, U+200B, U+FEFF, ...) and the line and paragraph
// separators (U+2028, U+2029) written as escapes (\n, \t,
// \x1b, \xe2\x80\xae), and a backslash as \\, so that a message stays on one
// line, cannot steer the terminal or reorder what it shows, and an escape
// cannot be mistaken for the characters the user typed.
#include <string>
#include <string_view>

namespace lcl {

// What is escaped besides control characters and bytes that are not UTF-8:
// all of it for the user's text; whole messages, whose quoted parts are
// escaped already, keep their backslashes.
struct escapes {
    bool backslash = true;
    bool invisible = true;
};

// The text with those characters escaped, and nothing else changed.
std::string escaped(std::string_view text, escapes also = {});

// The escaped text in single quotes.
std::string in_quotes(std::string_view text);

}  // namespace lcl
