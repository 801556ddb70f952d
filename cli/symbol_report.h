#pragma once
// The symbol check as the command applies it: whether the findings keep a
// picture from being written, and the lines that tell the user.
#include "cli/command_line.h"
#include "check/symbol_check.h"

#include <ostream>
#include <string>
#include <vector>

namespace ulvetrak_cli {

struct symbol_report {
    bool refused = false;  // an error, without --as-is: nothing is written
    bool warned = false;   // a warning, or an error passed over by --as-is
    // One line per finding to show ("EAN-13: ...", "warning: EAN-13: ..."),
    // without the warnings under --quiet.
    std::vector<std::string> messages;
};

// The check the command makes: of the pattern alone for --pattern, else of
// the symbol as the control renders it at the command's size (rendered here).
ulvetraku::symbol_check checked(ulvetraku::Ulvetrak& control, const command& c);

// The check of a control as rendered, with the GS1 tables' size warnings
// when the command gives the picture a size on paper (cli/print_options.h, on_paper).
ulvetraku::symbol_check checked_render(const ulvetraku::Ulvetrak& control, const command& c);

symbol_report report_of(const ulvetraku::symbol_check& check, const command& c);

// --check-only: the findings, one a line, then what a scanner reads.
void print_check(const ulvetraku::symbol_check& check, const command& c, std::ostream& out);

}  // namespace ulvetrak_cli
