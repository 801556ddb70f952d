#pragma once
// The content checks the GS1 dictionary names for the components of an AI's
// data (check digits, dates, times, country and currency codes, ...): each
// says what is wrong with a component's value, or nothing when it holds.
#include "symbologies/gs1/ai_table.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ulvetraku::gs1 {

// What is wrong with `value`, whose first character stands at 1-based
// position `position` of the text; none when the linter accepts it (or
// cannot judge it without data the project does not carry: GS1 company
// prefixes, package types, media types, coupon layouts).
std::optional<std::string> lint(linter check, std::string_view value, std::size_t position);

// The GS1 modulo-10 check digit of the digits before the check digit.
char check_digit(std::string_view digits);

}  // namespace ulvetraku::gs1
