#pragma once
// The ulvetrak command as a function: arguments after the program name in,
// exit status out (0 done, 1 failure, 2 usage error).
#include <ostream>
#include <span>
#include <string>

namespace ulvetrak_cli {

int run(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace ulvetrak_cli
