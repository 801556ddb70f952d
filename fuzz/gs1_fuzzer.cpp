// The GS1 element string parser and validator on arbitrary bytes: every text
// parses to elements or one syntax error, validates without a crash, and a
// valid text's elements make a GS1-128 symbol that our reader reads back as
// the data a scanner transmits.
#include "symbologies/gs1/validator.h"
#include "symbologies/gs1_128.h"
#include "symbologies/symbol_readers.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ulvetraku::gs1::checked_element_string checked = ulvetraku::gs1::check_element_string(text);
    for (const auto& f : checked.findings)
        if (f.position > text.size() || f.message.empty()) std::abort();
    if (checked.parsed.error) return 0;
    const std::string pattern = ulvetraku::encoders::encode_gs1_128(text, {});
    const auto reading = ulvetraku::readers::read_gs1_128(pattern);
    if (!reading.found || !reading.check_holds ||
        reading.text != "]C1" + ulvetraku::gs1::transmitted_data(checked.parsed.elements))
        std::abort();
    return 0;
}
