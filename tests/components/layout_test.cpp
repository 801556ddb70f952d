#include "platform/components/forms.h"
#include "platform/components/stdctrls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lcl {
namespace {

// The order in which controls receive the resize notification.
std::vector<std::string> notified;

template <class Base>
class recording : public Base {
public:
    recording(TWinControl* parent, const char* name, bool visible = true) : Base(parent) {
        this->SetName(name);
        this->SetParent(parent);
        this->SetVisible(visible);
    }
    void Resize() override {
        notified.push_back(this->Name());
        Base::Resize();
    }
};

class recording_form : public TForm {
public:
    using TForm::TForm;
    void Resize() override {
        notified.push_back("form");
        TForm::Resize();
    }
};

TEST(LayoutPass, SendsResizeToEveryVisibleControlChildrenBeforeTheirParent) {
    recording_form form(nullptr);
    auto* panel = new recording<TWinControl>(&form, "panel");
    new recording<TGraphicControl>(panel, "panel_image");
    new recording<TButton>(panel, "panel_button");
    new recording<TGraphicControl>(&form, "image");
    new recording<TGraphicControl>(&form, "hidden_image", false);
    auto* hidden_panel = new recording<TWinControl>(&form, "hidden_panel", false);
    new recording<TGraphicControl>(hidden_panel, "hidden_panel_image");
    notified.clear();
    form.Loading();
    form.Loaded();
    const std::vector<std::string> expected{"panel_image", "panel_button", "panel", "image", "form"};
    EXPECT_EQ(notified, expected);
}

TEST(LayoutPass, SendsNothingWhileTheControlsLoadAndEveryNotificationOnceLoaded) {
    recording_form form(nullptr);
    auto* image = new recording<TGraphicControl>(&form, "image");
    form.Loading();
    image->Loading();
    notified.clear();
    image->SetBounds(1, 2, 30, 40);
    form.SetBounds(0, 0, 100, 100);
    EXPECT_TRUE(notified.empty());
    image->Loaded();
    form.Loaded();
    const std::vector<std::string> expected{"image", "form"};
    EXPECT_EQ(notified, expected);
}

TEST(WinControl, ForgetsChildrenThatGoFirstAndChildrenForgetAParentThatGoesFirst) {
    auto form = std::make_unique<TForm>(nullptr);
    auto* first = new TButton(form.get());
    auto* second = new TButton(form.get());
    first->SetParent(form.get());
    second->SetParent(form.get());
    form->Show();
    delete first;
    ASSERT_EQ(form->Controls().size(), 1u);
    EXPECT_EQ(form->Controls()[0], second);
    form.reset();  // the second button goes with its owner, after the window part of the form
}

}  // namespace
}  // namespace lcl
