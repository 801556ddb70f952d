#pragma once
// The Code 128 encoder and its symbol table: a code set's names looked up by
// value, and a code written in the fewest symbols where the selected code
// set alone does not hold it. The pattern is one character per module, "1" dark.
#include "symbologies/symbol_options.h"

#include <array>
#include <string>
#include <string_view>

namespace ulvetraku::encoders {

// The 107 symbols by value: the symbol's name in code sets A, B and C, then
// its modules, "1" for a bar module and "0" for a space module.
extern const std::array<std::array<std::string_view, 4>, 107> code128_patterns;

// The modules (code128_lookup) or the value (code128_value) of the symbol
// named `name` in code-set column 0 (A), 1 (B) or 2 (C): empty or 0 when the
// column has no such name or names no code set.
std::string code128_lookup(int column, const std::string& name);
int code128_value(int column, const std::string& name);

// The symbol of the code in options.code_set ('A', 'B' or 'C'; any other
// draws nothing), with start, check and stop symbols.
std::string encode_code128(const std::string& code, const symbol_options& options);

// The symbol of `data` in which each group separator (0x1D) stands for FNC1,
// in the fewest symbols from the start code set that gives the fewest: the
// symbol of GS1 data, which starts with FNC1.
std::string encode_code128_fnc1(std::string_view data);

}  // namespace ulvetraku::encoders
