#pragma once
// GS1-128: GS1 element strings in a Code 128 symbol, FNC1 after the start
// symbol and as the separator after each variable-length AI but the last,
// in the fewest symbols; and the text printed under it, AIs in parentheses.
#include "symbologies/symbol_options.h"

#include <string>

namespace ulvetraku::encoders {

// The symbol of an element string ("(01)09506000134352(10)ABC" or
// "[01]..."); no symbol for a text that is no element string.
std::string encode_gs1_128(const std::string& code, const symbol_options& options);

// The element string with its AIs in parentheses; the code as it is when it is no element string.
std::string gs1_human_readable(const std::string& code);

}  // namespace ulvetraku::encoders
