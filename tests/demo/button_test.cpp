#include "demo_fixture.h"

#include "platform/application/application.h"
#include "platform/widgetset/headless/headless.h"
#include "tests/support/decoders.h"

#include <gtest/gtest.h>

namespace {

using unit1::TForm1;

// The demonstration window, created as the program creates it and shown headless.
class DemoWindow : public testing::Test {
protected:
    void SetUp() override {
        lcl::Application.CreateForm(form);
        form->Show();
    }
    void TearDown() override { delete form; }

    lcl::HeadlessWidget& widget(const lcl::TControl* control) {
        return static_cast<lcl::HeadlessWidget&>(*control->Widget());
    }
    void type(const std::string& text) { widget(form->Edit1).EditText(text); }
    void press_button() { widget(form->Button1).Click(); }

    // A control with the window's settings and this code, rendered on its own.
    static std::unique_ptr<ulvetraku::Ulvetrak> reference(const std::string& code) {
        auto control = std::make_unique<ulvetraku::Ulvetrak>(nullptr);
        control->code_set = 'B';
        control->rotate = ulvetraku::deg90;
        control->code = code;
        control->SetBounds(0, 0, 120, 304);
        return control;
    }

    static bool same_pixels(const lcl::TBitmap& a, const lcl::TBitmap& b) {
        if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) return false;
        return true;
    }

    const lcl::TBitmap& picture() const { return *form->Ulvetrak1->Picture().Graphic(); }

    TForm1* form = nullptr;
};

TEST_F(DemoWindow, ShowsTheWindowCentredWithTheControlsWhereTheDescriptionPutsThem) {
    struct Case {
        const lcl::TControl* control;
        lcl::WidgetKind kind;
        int left, top, width, height;
        std::string text;
    };
    const Case cases[] = {
        {form, lcl::WidgetKind::Window, (1024 - 465) / 2, (768 - 463) / 2, 465, 463, "Form1"},
        {form->Edit1, lcl::WidgetKind::Edit, 48, 32, 270, 23, "ULVETRAK"},
        {form->Ulvetrak1, lcl::WidgetKind::Image, 40, 80, 120, 304, ""},
        {form->Button1, lcl::WidgetKind::Button, 40, 408, 128, 40, "表示"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const lcl::HeadlessWidget& w = widget(c.control);
        EXPECT_EQ(w.Kind(), c.kind);
        EXPECT_EQ(w.Left(), c.left);
        EXPECT_EQ(w.Top(), c.top);
        EXPECT_EQ(w.Width(), c.width);
        EXPECT_EQ(w.Height(), c.height);
        EXPECT_EQ(w.Text(), c.text);
    }
    EXPECT_TRUE(widget(form).Shown());
    // Tab order: Button1 (0), then Edit1 (1).
    EXPECT_EQ(widget(form->Edit1).PreviousInTabOrder(), form->Button1->Widget());
}

TEST_F(DemoWindow, RendersWhatTheEditBoxHoldsWhenTheButtonIsPressed) {
    for (const std::string text : {"abc", "", "ULVETRAK", "\xff\x01 表"}) {
        SCOPED_TRACE(text);
        type(text);
        press_button();
        EXPECT_EQ(form->Ulvetrak1->code, text);
        EXPECT_TRUE(same_pixels(picture(), *reference(text)->Picture().Graphic()));
    }
}

TEST_F(DemoWindow, ChangesNothingWhenOnlyTheTextChanges) {
    const auto before = std::make_unique<lcl::TBitmap>();
    before->Assign(picture());
    type("abc");
    EXPECT_EQ(form->Edit1->Text(), "abc");
    EXPECT_EQ(form->Ulvetrak1->code, "ULVETRAK");
    EXPECT_TRUE(same_pixels(picture(), *before));
}

TEST_F(DemoWindow, PressingWithoutEditingRendersTheSameSymbol) {
    const auto before = std::make_unique<lcl::TBitmap>();
    before->Assign(picture());
    press_button();
    EXPECT_TRUE(same_pixels(picture(), *before));
}

TEST_F(DemoWindow, AClickWhoseRenderFailsIsReportedOnStandardErrorAndTheWindowGoesOn) {
    const std::string failure = demo_test::fail_every_render(*form->Ulvetrak1);
    ASSERT_FALSE(failure.empty());
    type("abc");
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(press_button());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "exception in an event handler: " + failure + "\n");
    form->Ulvetrak1->SetBounds(40, 80, 120, 304);
    press_button();
    EXPECT_TRUE(same_pixels(picture(), *reference("abc")->Picture().Graphic()));
}

TEST_F(DemoWindow, TheRenderedTextDecodes) {
    for (const std::string text : {"abc", "ULVETRAK", "Hello, 123"}) {
        type(text);
        press_button();
        EXPECT_EQ(test_support::zbar_read(*test_support::with_border(picture(), 10), "code128"), text);
    }
}

TEST_F(DemoWindow, AnEmptyTextGivesThe35ModuleSymbol) {
    type("");
    press_button();
    // Start B, check value 1, stop: 35 modules of 2 pixels after the 10-pixel margin.
    EXPECT_EQ(form->Ulvetrak1->encode_code().size(), 35u);
    EXPECT_EQ(form->Ulvetrak1->cur_x, 10 + 35 * 2);
}

}  // namespace
