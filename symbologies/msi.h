#pragma once
// The MSI Plessey encoder: each digit four bits, the most significant first,
// a bit one bar and one space (1: wide bar, narrow space; 0: narrow bar, wide
// space), between a start and a stop, with the check digits its scheme asks
// for. Returns one character per element, "1" wide, bars and spaces
// alternating from a bar.
#include "symbologies/symbol_options.h"

#include <string>
#include <string_view>

namespace ulvetraku::encoders {

// The check digits the scheme appends to the digits (each character read as
// a digit, anything but "0" to "9" as 0): modulo 10 doubles every second digit
// from the last one and adds the doubled digits' digits; modulo 11 weighs the
// digits 2, 3, 4, 5, 6, 7, 2, ... from the last one, and a check value of 10
// is written as the two digits "10". Empty for no scheme or a value outside them.
std::string msi_check_digits(std::string_view digits, msi_check_kind scheme);

std::string encode_msi(std::string code, const symbol_options& options);

}  // namespace ulvetraku::encoders
