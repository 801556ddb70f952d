#include "demo_fixture.h"

#include "platform/application/application.h"
#include "platform/graphics/canvas.h"
#include "platform/streaming/form_reader.h"
#include "platform/streaming/form_resources.h"
#include "platform/streaming/form_writer.h"
#include "platform/streaming/read_error.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using demo_test::picture_event;
using demo_test::probe;
using unit1::TForm1;

TEST(DemoStart, RendersOnceWhenBuiltNoneWhileLoadingAndOnceAfterLoadingBeforeTheWindowShows) {
    probe watch;
    TForm1* form = nullptr;
    lcl::Application.CreateForm(form);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form, lcl::Application.MainForm());
    lcl::Application.Run();  // headless: shows the window; nobody can close it, so the loop ends at once

    ASSERT_EQ(probe::constructed().size(), 1u);
    EXPECT_EQ(probe::constructed()[0], std::make_pair(90, 90));  // the constructor's render, at the defaults
    const auto& e = probe::events();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].what, picture_event::stored_picture);
    EXPECT_TRUE(e[0].loading);
    EXPECT_EQ(e[1].what, picture_event::render);
    EXPECT_FALSE(e[1].loading);
    EXPECT_EQ(e[1].code_set, 'B');
    EXPECT_EQ(e[1].rotate, ulvetraku::deg90);
    EXPECT_EQ(e[1].width, 120);
    EXPECT_EQ(e[1].height, 304);
    EXPECT_FALSE(e[1].window_shown);
    EXPECT_TRUE(form->Showing());
    delete form;
}

// The demonstration description with a blue stored picture in place of the designer's.
std::string description_with_blue_picture() {
    struct as_stored : TForm1 {
        using TForm1::TForm1;
        void Loaded() override { lcl::TComponent::Loaded(); }
    } form(nullptr);
    lcl::ReadComponentRes(*lcl::FindFormResource("TForm1"), form);
    lcl::TBitmap& picture = form.Ulvetrak1->Picture().Bitmap();
    picture.Canvas().Brush.Color = 0x2468AC;
    picture.Canvas().FillRect(0, 0, picture.Width(), picture.Height());
    return lcl::WriteComponentRes(form);
}

TEST(DemoStart, ReplacesTheStoredPictureBeforeTheWindowShows) {
    const std::string description = description_with_blue_picture();
    TForm1 form(nullptr);
    lcl::ReadComponentRes(description, form);
    const lcl::TBitmap& picture = *form.Ulvetrak1->Picture().Graphic();
    ASSERT_EQ(picture.Width(), 120);
    ASSERT_EQ(picture.Height(), 304);
    int blue = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) blue += picture.pixel(x, y) == 0x2468AC;
    EXPECT_EQ(blue, 0);
    EXPECT_EQ(picture.pixel(0, 0), lcl::clWhite);
}

class TFormWithoutDescription : public lcl::TForm {
public:
    using lcl::TForm::TForm;
    std::string_view ClassName() const override { return "TFormWithoutDescription"; }
};

TEST(Application, RefusesAFormClassWithoutDescriptionOnlyWhenOneIsRequired) {
    const std::size_t forms = lcl::Application.Components().size();
    TFormWithoutDescription* form = nullptr;
    lcl::RequireDerivedFormResource = true;
    try {
        lcl::Application.CreateForm(form);
        ADD_FAILURE() << "no error";
    } catch (const lcl::EResNotFound& e) {
        EXPECT_NE(std::string(e.what()).find("TFormWithoutDescription"), std::string::npos) << e.what();
    }
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(lcl::Application.Components().size(), forms);

    lcl::RequireDerivedFormResource = false;
    lcl::Application.CreateForm(form);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Controls().empty());
    delete form;
}

class TFormWithBrokenDescription : public TForm1 {
public:
    using TForm1::TForm1;
    std::string_view ClassName() const override { return "TFormWithBrokenDescription"; }
};

TEST(Application, LeavesNothingOfAFormWhoseDescriptionIsBroken) {
    lcl::RegisterFormResource("TFormWithBrokenDescription",
                              "object Form1: TFormWithBrokenDescription\n  object Button1: TButton\n    Left = x\n  end\nend\n");
    const std::size_t forms = lcl::Application.Components().size();
    TFormWithBrokenDescription* form = nullptr;
    EXPECT_THROW(lcl::Application.CreateForm(form), lcl::EReadError);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(lcl::Application.Components().size(), forms);
}

}  // namespace
