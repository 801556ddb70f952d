#pragma once
// Running a shell command from a test and reading what it printed: the real
// programs that read our files (decoders, renderers, pdfinfo).
#include <string>

namespace test_support {

// The command's standard output; raises std::runtime_error when it cannot be started.
std::string output_of(const std::string& command);

}  // namespace test_support
