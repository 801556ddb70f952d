// The form-description reader on arbitrary bytes: as the description of a
// component of any registered class, and into the demonstration window. A
// description it refuses leaves nothing behind; one it reads is written again
// and reads back to the same text. The same bytes go through the converter
// between the text and binary formats (either format, by their first bytes):
// what it writes converts back and forth to the same bytes again.
#include "demo/unit1.h"
#include "platform/streaming/form_convert.h"
#include "platform/streaming/form_reader.h"
#include "platform/streaming/form_writer.h"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Writing what was read, reading that, and writing it again gives the same text.
void expect_stable(const lcl::TComponent& component) {
    const std::string written = lcl::WriteComponentRes(component);
    const std::unique_ptr<lcl::TComponent> again(lcl::ReadComponent(written, nullptr));
    if (lcl::WriteComponentRes(*again) != written) std::abort();
}

void read_any_class(std::string_view description) {
    std::unique_ptr<lcl::TComponent> component;
    try {
        component.reset(lcl::ReadComponent(description, nullptr));
    } catch (const std::exception&) {
        return;
    }
    expect_stable(*component);
}

void read_into_window(std::string_view description) {
    unit1::TForm1 form(nullptr);
    try {
        lcl::ReadComponentRes(description, form);
    } catch (const std::exception&) {
        if (!form.Components().empty() || form.Button1 || form.Edit1 || form.Ulvetrak1) std::abort();
    }
}

// A converted form converts to the other format and back to the same bytes; none of that is refused.
void convert_both_ways(std::string_view bytes) {
    std::string once;
    try {
        once = lcl::form_syntax::convert_form(bytes);
    } catch (const std::exception&) {
        return;
    }
    const std::string back = lcl::form_syntax::convert_form(once);
    if (lcl::form_syntax::convert_form(back) != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view description(reinterpret_cast<const char*>(data), size);
    read_any_class(description);
    read_into_window(description);
    convert_both_ways(description);
    return 0;
}
