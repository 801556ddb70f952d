#pragma once
// Writes the tree as a binary form stream, byte for byte as the format's
// reference converter writes the same text: each integer in the smallest of
// 8, 16, 32 and 64 bits, floating-point numbers as 80-bit extended, strings
// with a code above 127 as UTF-16, others as their bytes, True, False and nil
// as their own types.
#include "platform/streaming/form_tree.h"

#include <string>

namespace lcl::form_syntax {

std::string write_binary(const object& root);

}  // namespace lcl::form_syntax
