#pragma once
// Batch runs: one code per line of a file (or standard input), one picture
// file per line, rendered on every core.
#include "cli/command_line.h"

#include <istream>
#include <ostream>

namespace ulvetrak_cli {

// The exit status: 0 when every file was written, 1 otherwise. A one-line
// summary goes to `err`; with --pattern, one pattern per line goes to `out`.
int run_batch(const command& c, std::istream& codes, std::ostream& out, std::ostream& err);

}  // namespace ulvetrak_cli
