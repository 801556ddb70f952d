#pragma once
// Full ASCII: the 128 ASCII characters written as one or two characters of
// the Code 39 set, a shift ($ % / +) and a letter for those it lacks. Code 39
// full ASCII writes the pairs as Code 39 characters, Code 93 with its four
// shift characters; the encoder of Code 39 full ASCII is here as well.
#include "symbologies/symbol_options.h"

#include <array>
#include <string>
#include <string_view>

namespace ulvetraku::encoders {

// By byte value 0 to 127: the Code 39 characters that stand for it.
extern const std::array<std::string_view, 128> full_ascii_pairs;

// The Code 39 characters of the code's bytes by their pairs; bytes above 127 are left out.
std::string full_ascii_characters(std::string_view code);

// Code 39 over the full ASCII pairs of the code, the modulo-43 check
// character (options.add_check_degit) over the characters the symbol carries.
std::string encode_code39_full_ascii(std::string code, const symbol_options& options);

}  // namespace ulvetraku::encoders
