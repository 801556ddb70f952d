#pragma once
// Reading a stream in blocks up to a limit: input larger than the limit is
// never held whole, however much of it there is (standard input from an
// endless pipe, a file that grows while it is read).
#include <cstddef>
#include <istream>
#include <optional>
#include <string>

namespace ulvetrak_cli {

// The stream's bytes, or nullopt as soon as it holds more than `limit`.
// Raises std::runtime_error with the reason when reading fails.
std::optional<std::string> read_at_most(std::istream& in, std::size_t limit);

}  // namespace ulvetrak_cli
