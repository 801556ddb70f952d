#pragma once
// Rendering one control as the command's options describe it.
#include "cli/command_line.h"

namespace ulvetrak_cli {

// Applies the command's property settings in the order they were given.
void configure(ulvetraku::Ulvetrak& control, const command& c);

// Gives the control the size the command asks for, measuring the symbol for a
// side not given (its length from margin to margin along the bars' direction,
// 80 pixels across), and renders it.
void size_and_render(ulvetraku::Ulvetrak& control, const command& c);

}  // namespace ulvetrak_cli
