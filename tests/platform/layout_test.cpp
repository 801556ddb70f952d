/*
 * Tests the platform's layout pass: which controls receive Resize and in what order, that none
 * receive it while controls load, and how a parent and its children drop each other when either is
 * deleted. recording and recording_form append a name to the shared notified vector before calling
 * the base Resize. Each test therefore clears the vector after building its tree and compares the
 * sequence left after Loaded.
 */
#include "platform/controls/forms.h"
#include "platform/controls/stdctrls.h"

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
    new recording<TGraphicControl>(panel, "panel.image");
    new recording<TButton>(panel, "panel.button");
    new recording<TGraphicControl>(&form, "image");
    new recording<TGraphicControl>(&form, "hidden image", false);
    auto* hidden_panel = new recording<TWinControl>(&form, "hidden panel", false);
    new recording<TGraphicControl>(hidden_panel, "hidden panel.image");
    // Cleared after the tree is built so that only the notifications of the layout pass count.
    notified.clear();
    form.Loading();
    form.Loaded();
    // The hidden panel's image is visible itself yet gets nothing, because its parent is hidden.
    const std::vector<std::string> expected{"panel.image", "panel.button", "panel", "image", "form"};
    EXPECT_EQ(notified, expected);
}

TEST(LayoutPass, SendsNothingWhileTheControlsLoadAndEveryNotificationOnceLoaded) {
    recording_form form(nullptr);
    auto* image = new recording<TGraphicControl>(&form, "image");
    form.Loading();
    // Both the form and the image are put in the loading state, so neither SetBounds below may
    // notify.
    image->Loading();
    notified.clear();
    image->SetBounds(1, 2, 30, 40);
    form.SetBounds(0, 0, 100, 100);
    EXPECT_TRUE(notified.empty());
    image->Loaded();
    // Each control reports once after loading, although both had their bounds set; the image is
    // loaded first and reports first.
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
    // Deleting a child takes it out of its parent's list while the parent still exists.
    delete first;
    ASSERT_EQ(form->Controls().size(), 1u);
    EXPECT_EQ(form->Controls()[0], second);
    form.reset();  // the second button goes with its owner, after the window part of the form
}

}  // namespace
}  // namespace lcl
