#pragma once
// Reads a binary form stream into the tree: the TPF0 signature (alone, or
// after the resource header that binary .dfm files begin with) and every value
// type of the format. Lengths are checked against the bytes that remain before
// anything is allocated; a malformed stream raises EReadError naming the byte
// offset.
#include "platform/streaming/form_tree.h"

#include <string_view>

namespace lcl::form_syntax {

// Whether the bytes begin as a binary form stream does (else they are taken as text).
bool is_binary_form(std::string_view bytes);

object read_binary(std::string_view bytes);

}  // namespace lcl::form_syntax
