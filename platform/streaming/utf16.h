#pragma once
// UTF-16 code units of the binary form stream's wide strings and the UTF-8
// texts of the tree, converted both ways.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lcl::form_syntax {

// The code units of the text; a byte of no UTF-8 character becomes the unit of
// the same number, as the format's reference converter takes a quoted byte.
std::vector<std::uint16_t> utf16_units(std::string_view utf8);

// The UTF-8 text of the units, surrogate pairs combined; nothing when a surrogate has no pair.
std::optional<std::string> utf8_text(const std::vector<std::uint16_t>& units);

}  // namespace lcl::form_syntax
