#pragma once
// Standard output checked like a file: a write that fails, closing included,
// is a failure of the command with a message, never a silent success.
#include <ostream>
#include <string_view>

namespace ulvetrak_cli {

// Writes the bytes to `out` and flushes it; raises std::runtime_error when
// they, or what went to it before, could not be written.
void write_checked(std::ostream& out, std::string_view bytes);

// Flushes `out`; raises std::runtime_error when what went to it could not be written.
void flush_checked(std::ostream& out);

// Flushes and closes the process's standard output at the end of a run that
// ended with `status`: 1 with a message on `err`, after the program's name,
// when a run that had succeeded could not finish writing it; `status` otherwise.
int close_standard_output(int status, std::string_view program, std::ostream& err);

}  // namespace ulvetrak_cli
