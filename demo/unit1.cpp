#include "demo/unit1.h"

#include "platform/streaming/class_registry.h"

namespace unit1 {

TForm1* Form1 = nullptr;

std::span<const lcl::PublishedField> TForm1::PublishedFields() const {
    static const lcl::PublishedField fields[] = {
        lcl::published_field<&TForm1::Button1>("Button1"),
        lcl::published_field<&TForm1::Edit1>("Edit1"),
        lcl::published_field<&TForm1::Ulvetrak1>("Ulvetrak1"),
    };
    return fields;
}

std::span<const lcl::PublishedMethod> TForm1::PublishedMethods() const {
    static const lcl::PublishedMethod methods[] = {
        lcl::published_method<&TForm1::Button1Click>("Button1Click"),
    };
    return methods;
}

void TForm1::Button1Click(lcl::TComponent*) {
    Ulvetrak1->code = Edit1->Text();
    Ulvetrak1->draw_barcode();
}

namespace {

// The classes that the unit's form description names.
[[maybe_unused]] const bool classes_registered = [] {
    lcl::RegisterClass<ulvetraku::Ulvetrak>("Ulvetrak");
    lcl::RegisterClass<TForm1>("TForm1");
    return true;
}();

}  // namespace

}  // namespace unit1
