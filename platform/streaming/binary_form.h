#pragma once
// The binary form stream: the TPF0 signature, then the root object. An object
// is an optional flag byte (0xF0 | flags, then the child position if flagged),
// its class and name as short strings, its properties (a short-string name and
// a typed value each) ending in a 0 byte, its children ending in a 0 byte.
// Numbers are little-endian.
#include <cstdint>
#include <string_view>

namespace lcl::form_syntax::binary_form {

inline constexpr std::string_view signature = "TPF0";

// The type byte before each value.
enum type : std::uint8_t {
    va_null, va_list, va_int8, va_int16, va_int32, va_extended, va_string, va_ident,
    va_false, va_true, va_binary, va_set, va_lstring, va_nil, va_collection, va_single,
    va_currency, va_date, va_wstring, va_int64, va_utf8string, va_ustring, va_qword,
};

inline constexpr std::uint8_t flag_prefix = 0xF0;
inline constexpr std::uint8_t flag_inherited = 1;
inline constexpr std::uint8_t flag_child_position = 2;
inline constexpr std::uint8_t flag_inline = 4;

// The smallest magnitudes that a single and a double (a date) cannot hold:
// a number below them rounds to a finite value of that type.
inline constexpr long double single_overflow = 0x1.ffffffp127L;
inline constexpr long double double_overflow = 0x1.fffffffffffff8p1023L;

// Bytes of an extended-precision (80-bit) number.
inline constexpr std::size_t extended_size = 10;

}  // namespace lcl::form_syntax::binary_form
