#include "demo/unit1.h"
#include "platform/streaming/class_registry.h"
#include "platform/streaming/form_reader.h"
#include "platform/streaming/read_error.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using unit1::TForm1;

// A component class that counts its live instances, to see that a failed read leaves none.
class TCounted : public lcl::TButton {
public:
    explicit TCounted(lcl::TComponent* owner) : lcl::TButton(owner) { ++alive; }
    ~TCounted() override { --alive; }
    std::string_view ClassName() const override { return "TCounted"; }
    static inline int alive = 0;
};

[[maybe_unused]] const bool counted_registered = (lcl::RegisterClass<TCounted>("TCounted"), true);

// A broken description, the line its error names, and what the message says.
struct Case {
    const char* what;
    std::string description;
    int line;
    const char* message;
};

const std::string head = "object Form1: TForm1\n  object Counted1: TCounted\n  end\n";  // lines 1 to 3

// A form whose component Counted1 holds the given lines, from line 3 on.
std::string in_counted(const std::string& lines) {
    return "object Form1: TForm1\n  object Counted1: TCounted\n" + lines + "  end\nend\n";
}

const Case cases[] = {
    {"empty input", "", 1, "expected 'object', found the end of the description"},
    {"unknown class", head + "  object X1: TNoSuchClass\n  end\nend\n", 4, "unknown class 'TNoSuchClass'"},
    {"unknown property", head + "  object Button1: TButton\n    Colour = 5\n  end\nend\n", 5,
     "unknown property 'Colour' of TButton"},
    {"unknown sub-property", head + "  object U1: Ulvetrak\n    ocr_font.Sise = 5\n  end\nend\n", 5,
     "unknown property 'ocr_font.Sise' of Ulvetrak"},
    {"sub-property of a plain value", in_counted("    Caption.Size = 5\n"), 3, "'Caption' of 'Caption.Size' has no sub-properties"},
    {"unknown identifier", head + "  object U1: Ulvetrak\n    kind = ul_code999\n  end\nend\n", 5,
     "unknown identifier 'ul_code999' for kind (one of ul_jan13,"},
    {"unknown method", head + "  object Button1: TButton\n    OnClick = Button2Click\n  end\nend\n", 5,
     "'Button2Click' is not a published method of TForm1"},
    {"string for an integer", in_counted("    Width = 'wide'\n"), 3, "Width takes an integer, not a string"},
    {"integer for a string", "object Form1: TForm1\n  Caption = 12\nend\n", 2, "Caption takes a string, not an integer"},
    {"two characters for one", head + "  object U1: Ulvetrak\n    code_set = 'AB'\n  end\nend\n", 5,
     "code_set takes a string of one character, not a string"},
    {"not a Boolean", head + "  object U1: Ulvetrak\n    display_ocr = Maybe\n  end\nend\n", 5,
     "display_ocr takes True or False, not 'Maybe'"},
    {"a value for an object", head + "  object U1: Ulvetrak\n    ocr_font = 5\n  end\nend\n", 5, "ocr_font is an object"},
    {"integer beyond 32 bits", in_counted("    Width = 2147483648\n"), 3, "integer out of the 32-bit range"},
    {"malformed integer", in_counted("    Width = 12px\n"), 3, "malformed integer near 'px'"},
    {"unterminated string", in_counted("    Caption = 'Form1\n"), 3, "unterminated string"},
    {"bad character code", in_counted("    Caption = #55296\n"), 3, "character code #55296 is a surrogate"},
    {"unterminated object", head + "  object Button1: TButton\n    Left = 1\n", 6, "object 'Button1' begun at line 4 has no 'end'"},
    {"unterminated form", "object Form1: TForm1\n  Caption = 'x'\n", 3, "object 'Form1' begun at line 1 has no 'end'"},
    {"binary data that is not a bitmap", head + "  object U1: Ulvetrak\n    Picture.Data = {07544269746D6170}\n  end\nend\n", 5,
     "Picture.Data: "},
    {"binary data of another class", head + "  object U1: Ulvetrak\n    Picture.Data = {03504E47}\n  end\nend\n", 5,
     "Picture.Data: picture data does not hold a TBitmap"},
    {"odd binary data", head + "  object U1: Ulvetrak\n    Picture.Data = {0754 4}\n  end\nend\n", 5,
     "binary data has an odd number of hexadecimal digits"},
    {"not hexadecimal", head + "  object U1: Ulvetrak\n    Picture.Data = {07\n 5X}\n  end\nend\n", 6,
     "binary data: 'X' is not a hexadecimal digit"},
    {"unterminated binary data", head + "  object U1: Ulvetrak\n    Picture.Data = {0754\n", 5,
     "unterminated binary data: no closing '}'"},
    {"text after the end", head + "end\nend\n", 5, "text after the end of the description: 'end'"},
    {"a name that is no identifier", head + "  object U1: Ulvetrak\n    Name = 'U 1'\n  end\nend\n", 5,
     "Name: 'U 1' is not a valid component name"},
    {"a name given twice", head + "  object U1: Ulvetrak\n    Name = 'Counted1'\n  end\nend\n", 5,
     "Name: a component named 'Counted1' already exists"},
    {"a NUL byte after the end", head + "end\n" + std::string(1, '\0'), 5, "text after the end of the description: the byte #0"},
    {"a NUL byte as a value", in_counted("    Width = " + std::string(1, '\0') + "\n"), 3, "expected a value, found the byte #0"},
    {"another form class", "object Form1: TForm2\nend\n", 1, "the description is of class 'TForm2', not of TForm1"},
    {"a name used twice", head + "  object Counted1: TButton\n  end\nend\n", 4, "a component named 'Counted1' already exists"},
    {"a field of another class", head + "  object Button1: TEdit\n  end\nend\n", 4,
     "'Button1' is a TEdit, which does not fit the field Button1 of TForm1"},
    {"a control on an image", head + "  object U1: Ulvetrak\n    object B2: TButton\n    end\n  end\nend\n", 5,
     "control 'B2' cannot be placed on 'U1', a Ulvetrak, which holds no controls"},
    {"a property after a child", head + "  Caption = 'x'\nend\n", 4, "property 'Caption' after a child object"},
    {"objects nested too deep",
     [] {
         std::string s = "object Form1: TForm1\n";
         for (int i = 0; i < 70; ++i) s += "object P" + std::to_string(i) + ": TCounted\n";
         return s;
     }(),
     65, "objects nested more than 64 deep"},
};

TEST(MalformedDescription, RaisesAnErrorNamingTheLineAndLeavesNothingBehind) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TForm1 form(nullptr);
        try {
            lcl::ReadComponentRes(c.description, form);
            ADD_FAILURE() << "no error";
        } catch (const lcl::EReadError& e) {
            EXPECT_EQ(e.Line(), c.line) << e.what();
            const std::string expected = "line " + std::to_string(c.line) + ": " + c.message;
            EXPECT_EQ(std::string(e.what()).substr(0, expected.size()), expected);
        }
        EXPECT_TRUE(form.Components().empty());
        EXPECT_TRUE(form.Controls().empty());
        EXPECT_EQ(form.Button1, nullptr);
        EXPECT_EQ(form.Edit1, nullptr);
        EXPECT_EQ(form.Ulvetrak1, nullptr);
        EXPECT_FALSE(form.HasState(lcl::csLoading));
        EXPECT_EQ(TCounted::alive, 0);
    }
}

TEST(MalformedDescription, CreatesNoRootWhenReadByClass) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lcl::TComponent owner(nullptr);
        EXPECT_THROW(lcl::ReadComponent(c.description, &owner), lcl::EReadError);
        EXPECT_TRUE(owner.Components().empty());
        EXPECT_EQ(TCounted::alive, 0);
    }
}

}  // namespace
