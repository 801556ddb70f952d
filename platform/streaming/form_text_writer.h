#pragma once
// Writes the tree in the text form format as the IDEs lay it out: two spaces
// per level, lists and collections over several lines, binary data in lines of
// 64 hexadecimal digits. What it writes reads back to the same tree, and
// converts to the same binary form stream as the tree it was written from.
#include "platform/streaming/form_tree.h"

#include <string>

namespace lcl::form_syntax {

// Raises EReadError for a number that the text cannot hold (infinite or undefined).
std::string write_text(const object& root);

}  // namespace lcl::form_syntax
