#pragma once
// The usual way to give an EAN/UPC add-on with the code: CODE+ADDON, split
// by the command for the kinds that take add-ons.
#include "control/ulvetraku.h"

#include <string>

namespace ulvetrak_cli {

// Sets the control's code to `text`; for a kind that takes add-ons, a text
// CODE+ADDON sets the code before the first "+" and the add-on after it.
// `given_addon` is the add-on the command has otherwise (--addon or stored),
// which a text without "+" keeps; raises std::runtime_error when both give
// different add-ons.
void set_code(ulvetraku::Ulvetrak& control, const std::string& text, const std::string& given_addon);

}  // namespace ulvetrak_cli
