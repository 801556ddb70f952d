#include "symbologies/symbol_readers.h"

namespace ulvetraku::readers {

std::string check_matrix_code(const std::string& code, const symbol_options& options, const symbol_bytes& text,
                              const std::string& plan_error, std::string_view gs1_identifier, code_report& r) {
    if (options.gs1) {
        // GS1 mode: the validator's findings name the AI and its position; a
        // scanner reports the GS1 symbology identifier before the data.
        const std::string reading = check_gs1_element_string(code, gs1_identifier, r);
        if (!plan_error.empty() && !text.not_element_string) r.error(0, plan_error);
        return reading;
    }
    if (code.empty()) r.empty_code("the text to encode");
    else if (!plan_error.empty()) r.error(0, plan_error);
    if (text.not_utf8)
        r.warning(0, "the code is not UTF-8, so its bytes are carried as they are and read as Latin-1 characters");
    return text_of_bytes(text.bytes, text.eci);
}

}  // namespace ulvetraku::readers
