#pragma once
// Reading a form description file (text or binary) whole, refusing one larger
// than the command reads before reading it.
#include <cstdint>
#include <string>

namespace ulvetrak_cli {

// Larger descriptions are refused before they are read.
inline constexpr std::uintmax_t max_form_bytes = 16 << 20;

// The file's bytes; raises std::runtime_error naming the file.
std::string read_form_file(const std::string& path);

}  // namespace ulvetrak_cli
