#pragma once
// Rendering one control as the command's options describe it.
#include "cli/command_line.h"

#include <memory>

namespace ulvetrak_cli {

// The control the command describes: the stored one with --form, else a new
// one, with the property options applied in the order they were given, and
// an add-on in its code (CODE+ADDON) split off.
std::unique_ptr<ulvetraku::Ulvetrak> make_control(const command& c);

// What make_control does after reading the stored control: the property
// options in their order, --gs1, CODE+ADDON split, the print options.
void apply_command(ulvetraku::Ulvetrak& control, const command& c);

// A batch line's code (CODE+ADDON split as cli/addon_code.h says, with the
// add-on the command gives otherwise), and the quiet zones again when asked for.
void take_line(ulvetraku::Ulvetrak& control, const command& c, const std::string& line, const std::string& given_addon);

// Gives the control the size the command asks for and renders it. A side not
// given keeps the stored size with --form; else it is measured: the symbol's
// length from margin to margin along the bars' direction, 80 pixels across.
void size_and_render(ulvetraku::Ulvetrak& control, const command& c);

}  // namespace ulvetrak_cli
