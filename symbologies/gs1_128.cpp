#include "symbologies/gs1_128.h"

#include "symbologies/code128.h"
#include "symbologies/gs1/validator.h"

namespace ulvetraku::encoders {

std::string encode_gs1_128(const std::string& code, const symbol_options&) {
    const gs1::element_string parsed = gs1::parse_element_string(code);
    if (parsed.error) return {};
    std::string data(1, gs1::group_separator);
    gs1::append_transmitted_data(data, parsed.elements);
    return encode_code128_fnc1(data);
}

std::string gs1_human_readable(const std::string& code) {
    const gs1::element_string parsed = gs1::parse_element_string(code);
    return parsed.error ? code : gs1::bracketed_text(parsed.elements);
}

}  // namespace ulvetraku::encoders
