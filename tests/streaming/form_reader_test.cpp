/*
 * Loads the demonstration window's description, found as the form resource for TForm1, into a
 * TForm1 with lcl::ReadComponentRes, then checks what the load leaves behind. The checks cover
 * each published value on the component it belongs to, the form's component fields, the button's
 * click handler, a font the description leaves out, and the picture stored as binary data. The
 * last test writes the loaded form back with lcl::WriteComponentRes and expects the very text it
 * read, which needs a form whose Loaded skips the layout pass.
 */
#include "demo/unit1.h"
#include "platform/streaming/form_reader.h"
#include "platform/streaming/form_syntax.h"
#include "platform/streaming/form_resources.h"
#include "platform/streaming/form_writer.h"
#include "platform/streaming/property_walk.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lcl::PropertyValue;
using unit1::TForm1;

// Copies the resource text for each use; the dereference expects FindFormResource to have found
// TForm1.
std::string demo_description() { return std::string(*lcl::FindFormResource("TForm1")); }

// One published value of one component of the demonstration window.
struct Value {
    const char* component;
    const char* property;
    // The value the property's getter must return. Enumerations are given as std::int32_t and
    // characters as char literals, so each expected value is built from those types rather than
    // from an enum.
    PropertyValue expected;
};

// The window's values as its description sets them.
const Value demo_values[] = {
    {"Form1", "Caption", std::string("Form1")},
    {"Form1", "Width", 465},
    {"Form1", "Height", 463},
    {"Form1", "ClientWidth", 465},
    {"Form1", "ClientHeight", 463},
    {"Form1", "Left", 455},
    {"Form1", "Top", 271},
    {"Form1", "Position", std::int32_t(lcl::poScreenCenter)},
    {"Edit1", "Left", 48},
    {"Edit1", "Top", 32},
    {"Edit1", "Width", 270},
    {"Edit1", "Height", 23},
    {"Edit1", "Text", std::string("ULVETRAK")},
    {"Edit1", "TabOrder", 1},
    {"Ulvetrak1", "Left", 40},
    {"Ulvetrak1", "Top", 80},
    {"Ulvetrak1", "Width", 120},
    {"Ulvetrak1", "Height", 304},
    {"Ulvetrak1", "kind", std::int32_t(ulvetraku::ul_code128)},
    {"Ulvetrak1", "code_set", 'B'},
    {"Ulvetrak1", "code", std::string("ULVETRAK")},
    {"Ulvetrak1", "base_size", 2},
    {"Ulvetrak1", "rotate", std::int32_t(ulvetraku::deg90)},
    {"Ulvetrak1", "margin_left", 10},
    {"Ulvetrak1", "margin_right", 10},
    {"Ulvetrak1", "margin_top", 2},
    {"Ulvetrak1", "margin_bottom", 2},
    {"Ulvetrak1", "display_ocr", true},
    {"Ulvetrak1", "ocr_margin_left", 10},
    {"Ulvetrak1", "ocr_margin_right", 10},
    {"Ulvetrak1", "ocr_margin_top", 2},
    {"Ulvetrak1", "ocr_margin_bottom", 2},
    {"Ulvetrak1", "add_check_degit", true},
    {"Ulvetrak1", "nw_ratio", 3},
    {"Ulvetrak1", "start_char", 'a'},
    {"Ulvetrak1", "stop_char", 'a'},
    {"Button1", "Left", 40},
    {"Button1", "Top", 408},
    {"Button1", "Width", 128},
    {"Button1", "Height", 40},
    {"Button1", "Caption", std::string("表示")},
    {"Button1", "TabOrder", 0},
};

TEST(DemoDescription, SetsEveryValueOfTheWindowOnTheRightComponent) {
    TForm1 form(nullptr);
    lcl::ReadComponentRes(demo_description(), form);
    for (const Value& v : demo_values) {
        SCOPED_TRACE(std::string(v.component) + "." + v.property);
        // The form is the owner the others are found through, so it is used directly when named;
        // every other name goes through FindComponent and must exist.
        const lcl::TComponent* component = v.component == std::string("Form1") ? &form : form.FindComponent(v.component);
        ASSERT_NE(component, nullptr);
        // Looks the published property up by name on that component; if it is missing, this entry
        // stops.
        const lcl::PublishedProperty* property = lcl::FindProperty(*component, v.property);
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->get(*component), v.expected);
    }
}

TEST(DemoDescription, StoresTheComponentsInTheFormsFieldsAndBindsTheButton) {
    TForm1 form(nullptr);
    lcl::ReadComponentRes(demo_description(), form);
    EXPECT_EQ(form.Name(), "Form1");
    // The reader must store each created component in the form's field of the same name, not
    // merely own it.
    EXPECT_EQ(form.Button1, form.FindComponent("Button1"));
    EXPECT_EQ(form.Edit1, form.FindComponent("Edit1"));
    EXPECT_EQ(form.Ulvetrak1, form.FindComponent("Ulvetrak1"));
    // Every control is parented directly on the form, and there are exactly three of them.
    for (const lcl::TControl* control : form.Controls()) EXPECT_EQ(control->Parent(), &form);
    EXPECT_EQ(form.Controls().size(), 3u);
    // The button's OnClick must equal the address MethodAddress gives for Button1Click.
    EXPECT_EQ(form.Button1->OnClick, form.MethodAddress("Button1Click"));
}

TEST(DemoDescription, KeepsTheControlsDefaultFontUnwritten) {
    // The description holds no ocr_font entry at all, yet after loading the control's font size is
    // 9, so that value comes from the control itself.
    EXPECT_EQ(demo_description().find("ocr_font"), std::string::npos);
    TForm1 form(nullptr);
    lcl::ReadComponentRes(demo_description(), form);
    EXPECT_EQ(form.Ulvetrak1->ocr_font().Size, 9);
}

// The stored picture's bytes as the description holds them: the class name, then a BMP file.
std::string stored_picture(const std::string& description) {
    // Searches only the form's direct children for Ulvetrak1's Picture.Data and returns its bytes.
    // When it is absent the result is empty, and the size assertion below fails.
    const lcl::form_syntax::object form = lcl::form_syntax::parse(description);
    for (const auto& child : form.children)
        for (const auto& p : child.properties)
            if (child.name == "Ulvetrak1" && p.name == "Picture.Data") return p.val.text;
    return {};
}

std::uint32_t little_endian(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t v = 0;
    // Assembles the number from the last byte back to the first, shifting earlier bytes in below
    // later ones. For example, bytes 18 00 at size 2 give 0x0018, which is 24.
    for (int i = size - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + std::size_t(i)]);
    return v;
}

TEST(DemoDescription, HoldsA120By304PictureOf24BitsPerPixel) {
    const std::string data = stored_picture(demo_description());
    // The data must be longer than the 8-byte class-name prefix plus the 54 bytes of the BMP
    // headers, so the reads below stay inside it.
    ASSERT_GT(data.size(), 8u + 54u);
    // A length byte and the seven letters of TBitmap, then the BMP signature BM, so the BMP file
    // starts at offset 8.
    EXPECT_EQ(data.substr(0, 10), "\x07TBitmapBM");
    const std::size_t bmp = 8;
    EXPECT_EQ(little_endian(data, bmp + 18, 4), 120u);  // width
    EXPECT_EQ(little_endian(data, bmp + 22, 4), 304u);  // height, rows bottom-up
    EXPECT_EQ(little_endian(data, bmp + 28, 2), 24u);   // bits per pixel
}

// TForm1 without the layout pass after loading, so that the control keeps the
// picture stored in the description: the reader and writer on their own.
class TForm1AsStored : public TForm1 {
public:
    using TForm1::TForm1;
    // Calls TComponent's Loaded directly, skipping TForm1's own, so nothing after loading replaces
    // the stored picture.
    void Loaded() override { lcl::TComponent::Loaded(); }
};

TEST(DemoDescription, IsWrittenBackExactlyAsRead) {
    TForm1AsStored form(nullptr);
    lcl::ReadComponentRes(demo_description(), form);
    // The written text must equal the description exactly, so every value, its order and its
    // spelling come back as read.
    EXPECT_EQ(lcl::WriteComponentRes(form), demo_description());
}

}  // namespace
