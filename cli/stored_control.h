#pragma once
// A control as a form description (text or binary) stores it: its size and
// every property, read from the first Ulvetrak of the description (at any
// depth) or from the one named. Objects and properties that are not the
// control's are passed over.
#include "control/ulvetraku.h"

#include <cstdint>
#include <string>

namespace ulvetrak_cli {

// Reads the stored control into `control`; raises std::runtime_error naming
// the file, and the line for a malformed description.
void load_stored_control(ulvetraku::Ulvetrak& control, const std::string& path, const std::string& component);

// The same from the description's bytes; raises std::runtime_error saying
// what is wrong (the line for a malformed description), naming no file.
void read_stored_control(ulvetraku::Ulvetrak& control, const std::string& description, const std::string& component);

}  // namespace ulvetrak_cli
