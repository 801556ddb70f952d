#pragma once
// Form descriptions in either format: the binary form stream (recognised by
// its first bytes) or the text format (anything else), read into the tree, and
// converted to the other format.
#include "platform/streaming/form_tree.h"

#include <string>
#include <string_view>

namespace lcl::form_syntax {

// Raises EReadError for input that is neither a readable text nor a readable binary form.
object read_form(std::string_view bytes);

// The binary form stream of a text description; the text of a binary one.
std::string convert_form(std::string_view bytes);

}  // namespace lcl::form_syntax
