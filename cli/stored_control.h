#pragma once
// A control as a form description stores it: its size and every property,
// read from the first Ulvetrak of the description or from the one named.
#include "control/ulvetraku.h"

#include <cstdint>
#include <string>

namespace ulvetrak_cli {

// Larger descriptions are refused before they are read.
inline constexpr std::uintmax_t max_form_bytes = 16 << 20;

// Reads the stored control into `control`; raises std::runtime_error naming
// the file, and the line for a malformed description.
void load_stored_control(ulvetraku::Ulvetrak& control, const std::string& path, const std::string& component);

}  // namespace ulvetrak_cli
