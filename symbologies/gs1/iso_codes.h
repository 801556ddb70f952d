#pragma once
// The ISO code lists that GS1 data is checked against: country codes (ISO
// 3166-1, numeric and alpha-2) and currency codes (ISO 4217, numeric), kept as
// tables made by scripts/gs1-iso-codes.
#include <string_view>

namespace ulvetraku::gs1 {

bool is_country_number(std::string_view code);   // "276"
bool is_country_letters(std::string_view code);  // "DE"
bool is_currency_number(std::string_view code);  // "978"

}  // namespace ulvetraku::gs1
