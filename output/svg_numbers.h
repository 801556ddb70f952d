#pragma once
// Numbers in SVG text, written by std::to_chars: the same in every locale,
// whole numbers as they are and others in the fewest digits that read back exactly.
#include <string>

namespace ulvetrak_output {

void append_number(std::string& out, long long value);
void append_number(std::string& out, double value);

}  // namespace ulvetrak_output
