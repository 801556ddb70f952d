#include "control/ulvetraku.h"
#include "platform/components/forms.h"
#include "platform/streaming/form_reader.h"
#include "platform/streaming/form_writer.h"
#include "platform/streaming/text_codes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using ulvetraku::Ulvetrak;

// A form holding one barcode control, written and read back.
struct written_control {
    lcl::TForm form{nullptr};
    Ulvetrak* control;
    written_control() : control(new Ulvetrak(&form)) {
        form.SetName("Form1");
        control->SetName("U1");
        control->SetParent(&form);
    }
    std::string description() const { return lcl::WriteComponentRes(form); }
    // The control as a new form reads it from the description.
    std::unique_ptr<lcl::TComponent> read_back() const {
        return std::unique_ptr<lcl::TComponent>(lcl::ReadComponent(description(), nullptr));
    }
};

Ulvetrak& control_of(const std::unique_ptr<lcl::TComponent>& form) {
    return *dynamic_cast<Ulvetrak*>(form->FindComponent("U1"));
}

// Bytes of a text and how a description spells them: bytes of no UTF-8
// character stand in the quotes as they are, since a #nnn code names a character.
struct Text {
    const char* what;
    std::string bytes;
    const char* written;
};

const Text texts[] = {
    {"empty", "", "''"},
    {"a quote", "It's", "'It''s'"},
    {"a NUL byte", std::string("a\0b", 3), "'a'#0'b'"},
    {"line breaks", "a\r\nb", "'a'#13#10'b'"},
    {"DEL", "\x7f", "#127"},
    {"whole UTF-8 characters", "表示 ü 😀", "'表示 ü 😀'"},
    {"a cut UTF-8 character", "\xe8\xa1", "'\xe8\xa1'"},
    {"a stray continuation byte", "a\x80", "'a\x80'"},
    {"an overlong form", "\xc0\xaf", "'\xc0\xaf'"},
    {"an encoded surrogate", "\xed\xa0\x80", "'\xed\xa0\x80'"},
    {"beyond U+10FFFF", "\xf4\x90\x80\x80", "'\xf4\x90\x80\x80'"},
};

TEST(TextInDescriptions, IsQuotedOrCodedAndReadsBackByteForByte) {
    for (const Text& t : texts) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(lcl::quoted_text(t.bytes), t.written);
        written_control w;
        w.control->code = t.bytes;
        EXPECT_EQ(control_of(w.read_back()).code, t.bytes);
    }
}

TEST(TextInDescriptions, ReadsCodesAboveByteRangeAsUtf8AndJoinsContinuedParts) {
    const std::string description =
        "object Form1: TForm\n  object U1: Ulvetrak\n    code = #34920#31034'-'#65\n      + 'x'#$\n  end\nend\n";
    EXPECT_THROW(lcl::ReadComponent(description, nullptr), std::exception);  // #$ is not a code
    const std::string fixed =
        "object Form1: TForm\n  object U1: Ulvetrak\n    code = #34920#31034'-'#65\n      + 'x'\n  end\nend\n";
    std::unique_ptr<lcl::TComponent> form(lcl::ReadComponent(fixed, nullptr));
    EXPECT_EQ(control_of(form).code, "表示-Ax");
}

TEST(Writer, WritesEveryOwnPropertyOfTheControlInPublishedOrder) {
    written_control w;
    const std::string d = w.description();
    const char* const order[] = {"margin_left = 10",  "margin_right = 10",    "margin_top = 2",         "margin_bottom = 2",
                                 "add_check_degit = True", "nw_ratio = 3",    "start_char = 'a'",       "stop_char = 'a'",
                                 "code_set = 'A'",    "kind = ul_code128",    "base_size = 2",          "code = 'ULVETRAK'",
                                 "display_ocr = True", "ocr_margin_left = 10", "ocr_margin_right = 10", "ocr_margin_top = 2",
                                 "ocr_margin_bottom = 2", "rotate = deg0"};
    std::size_t at = 0;
    for (const char* line : order) {
        SCOPED_TRACE(line);
        const std::size_t found = d.find(std::string("    ") + line + "\n", at);
        ASSERT_NE(found, std::string::npos);
        at = found;
    }
}

TEST(Writer, LeavesTheSettingsThatAreNotPublishedOut) {
    written_control plain, print;
    print.control->ocr_layout = ulvetraku::ocr_layout_kind::retail;
    print.control->foreground = lcl::RGBToColor(1, 2, 3);
    print.control->background = lcl::RGBToColor(4, 5, 6);
    print.control->transparent_background = true;
    EXPECT_EQ(print.description(), plain.description());
}

TEST(Writer, WritesTheFontAttributesThatDifferFromTheControlsDefault) {
    written_control w;
    EXPECT_EQ(w.description().find("ocr_font"), std::string::npos);
    w.control->ocr_font().Size = 12;
    w.control->ocr_font().Style = 1 << lcl::fsBold | 1 << lcl::fsUnderline;
    const std::string d = w.description();
    EXPECT_NE(d.find("    ocr_font.Size = 12\n"), std::string::npos);
    EXPECT_NE(d.find("    ocr_font.Style = [fsBold, fsUnderline]\n"), std::string::npos);
    EXPECT_EQ(d.find("ocr_font.Name"), std::string::npos);
    const auto form = w.read_back();
    EXPECT_EQ(control_of(form).ocr_font().Size, 12);
    EXPECT_EQ(control_of(form).ocr_font().Style, w.control->ocr_font().Style);
}

TEST(Writer, LeavesOutTheDefaultsOfTheRootAsOfAChild) {
    written_control w;
    w.control->ocr_font().Size = 12;
    const std::string as_child = w.description();
    const std::size_t start = as_child.find("  object U1: Ulvetrak\n");
    const std::size_t end = as_child.find("  end\n", start);
    ASSERT_NE(start, std::string::npos);
    std::string child_lines;
    for (std::size_t at = start; at <= end; at = as_child.find('\n', at) + 1)
        child_lines += as_child.substr(at + 2, as_child.find('\n', at) + 1 - at - 2);
    const std::string as_root = lcl::WriteComponentRes(*w.control);
    EXPECT_EQ(as_root, child_lines);
    EXPECT_EQ(as_root.find("ocr_font.Name"), std::string::npos) << as_root;
    EXPECT_NE(as_root.find("  ocr_font.Size = 12\n"), std::string::npos) << as_root;
}

// Property values that a description must carry through unchanged.
struct Odd {
    const char* what;
    void (*set)(Ulvetrak&);
    bool (*same)(const Ulvetrak&, const Ulvetrak&);
};

const Odd odd_values[] = {
    {"a kind outside the enumeration", [](Ulvetrak& u) { u.kind = ulvetraku::bar_kind(-7); },
     [](const Ulvetrak& a, const Ulvetrak& b) { return a.kind == b.kind; }},
    {"a turn outside the enumeration", [](Ulvetrak& u) { u.rotate = ulvetraku::deg_kind(2147483647); },
     [](const Ulvetrak& a, const Ulvetrak& b) { return a.rotate == b.rotate; }},
    {"the smallest integer", [](Ulvetrak& u) { u.margin_left = INT32_MIN; },
     [](const Ulvetrak& a, const Ulvetrak& b) { return a.margin_left == b.margin_left; }},
    {"a NUL character", [](Ulvetrak& u) { u.code_set = '\0'; },
     [](const Ulvetrak& a, const Ulvetrak& b) { return a.code_set == b.code_set; }},
    {"a quote character", [](Ulvetrak& u) { u.start_char = '\''; },
     [](const Ulvetrak& a, const Ulvetrak& b) { return a.start_char == b.start_char; }},
    {"a font style bit without a name", [](Ulvetrak& u) { u.ocr_font().Style = std::int32_t(0x80000001u); },
     [](const Ulvetrak& a, const Ulvetrak& b) { return a.ocr_font().Style == b.ocr_font().Style; }},
    {"a colour with every bit set", [](Ulvetrak& u) { u.ocr_font().Color = 0xFFFFFFFFu; },
     [](const Ulvetrak& a, const Ulvetrak& b) { return a.ocr_font().Color == b.ocr_font().Color; }},
};

TEST(Writer, CarriesOddValuesThroughUnchanged) {
    for (const Odd& o : odd_values) {
        SCOPED_TRACE(o.what);
        written_control w;
        o.set(*w.control);
        const auto form = w.read_back();
        EXPECT_TRUE(o.same(*w.control, control_of(form))) << w.description();
    }
}

TEST(Writer, WritesThePictureWhenItDiffersFromAFreshControls) {
    written_control w;
    EXPECT_EQ(w.description().find("Picture.Data"), std::string::npos);
    w.control->SetBounds(0, 0, 30, 20);
    const std::string d = w.description();
    EXPECT_NE(d.find("    Picture.Data = {\n      07544269746D6170424D"), std::string::npos);
    // The picture read back while loading is the one written.
    struct keep_picture : lcl::TForm {
        using lcl::TForm::TForm;
        void Loaded() override { lcl::TComponent::Loaded(); }
    } form(nullptr);
    lcl::ReadComponentRes(d, form);
    const lcl::TBitmap* picture = dynamic_cast<Ulvetrak*>(form.FindComponent("U1"))->Picture().Graphic();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 30);
    EXPECT_EQ(picture->Height(), 20);
}

}  // namespace
