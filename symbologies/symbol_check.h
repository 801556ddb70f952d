#pragma once
// The symbol check: what a scanner reads from the symbol that a control draws
// with its properties and picture size, and what stands between that and the
// control's code. The control itself draws what it draws and reports nothing.
#include "control/ulvetraku.h"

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

struct symbol_check {
    std::string scanned;  // what a scanner reads from the symbol; empty when it reads nothing
    bool readable = false;  // a scanner reads `scanned` (which may be empty)
    std::vector<finding> findings;
    bool has_errors() const;
    bool has_warnings() const;
};

// Checks the pattern the control's properties make, whatever its picture: the
// pattern is read back by a reader of the symbology's own, so an encoder's
// fault shows as well as the code's.
symbol_check check_pattern(const Ulvetrak& control);

// check_pattern, and the geometry of the control as last rendered: its
// picture's size and the painters' cur_x.
symbol_check check_symbol(const Ulvetrak& control);

// The symbology's usual name ("EAN-13", "Code 128"), for messages.
std::string_view symbology_name(bar_kind kind);

// A byte of the user's in single quotes for a message, by the one quoting rule
// (lcl::in_quotes): control characters and bytes above 127 escaped.
std::string quoted_character(char c);

// The geometry findings: a symbol cut off, bars without height or under the
// text band, a text band wider than the picture. Appended to `findings`.
void check_geometry(const Ulvetrak& control, std::vector<finding>& findings);

}  // namespace ulvetraku
