#include "output/svg_numbers.h"

#include <charconv>

namespace ulvetrak_output {

namespace {

template <class Number>
void append(std::string& out, Number value) {
    char digits[32];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end.ptr);
}

}  // namespace

void append_number(std::string& out, long long value) { append(out, value); }
void append_number(std::string& out, double value) { append(out, value); }

}  // namespace ulvetrak_output
