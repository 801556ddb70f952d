#include "symbologies/symbol_readers.h"

#include "symbologies/gs1/validator.h"

// What a GS1-128 symbol should read as: the symbology identifier and the data
// a scanner transmits, and the GS1 validator's findings about the element string.
namespace ulvetraku::readers {

namespace {

// Data characters of one GS1-128 symbol: AIs, their data and the separators.
constexpr std::size_t most_data_characters = 48;

}  // namespace

std::string check_gs1_element_string(const std::string& code, std::string_view identifier, code_report& r) {
    const gs1::checked_element_string checked = gs1::check_element_string(code);
    for (const gs1::gs1_finding& f : checked.findings) r.error(f.position, f.message);
    if (checked.parsed.error) return {};
    return std::string(identifier) + gs1::transmitted_data(checked.parsed.elements);
}

std::string check_gs1_128_code(const std::string& code, const symbol_options&, code_report& r) {
    const std::string reading = check_gs1_element_string(code, "]C1", r);
    if (reading.empty()) return {};
    const std::size_t data = reading.size() - 3;
    if (data > most_data_characters)
        r.error(0, "the element string makes " + std::to_string(data) +
                       " data characters (AIs, data and separators); a symbol holds at most 48, so split it over two");
    return reading;
}

}  // namespace ulvetraku::readers
