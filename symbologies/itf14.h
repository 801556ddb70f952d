#pragma once
// ITF-14: fourteen digits of Interleaved 2 of 5, its check digit added to 13
// digits, with quiet zones of 10 modules inside the symbol on either side and
// room for the bearer bars' frame. The pattern is one character per module,
// "1" dark; the bearer bars themselves are drawn by the control over it.
#include "symbologies/symbol_options.h"

#include <string>

namespace ulvetraku::encoders {

// The quiet zone on either side of the bars, in modules.
inline constexpr int itf14_quiet_modules = 10;

// The 14 digits a code stands for: 13 digits and their check digit, or the
// first 14 of a longer code; empty when the code has fewer than 13 digits
// or a character other than a digit among them.
std::string itf14_digits(const std::string& code);

std::string encode_itf14(std::string code, const symbol_options& options);

// The wide elements' width in modules: nw_ratio, taken into 2 to 3.
int itf14_wide_modules(const symbol_options& options);

// The thickest bearer bars drawn, in modules, so that any bearer_width gives a symbol of bounded size.
inline constexpr int itf14_thickest_bearer = 64;
// The bearer bars' thickness in modules: bearer_width, taken into 0 to itf14_thickest_bearer.
int itf14_bearer_modules(const symbol_options& options);

}  // namespace ulvetraku::encoders
