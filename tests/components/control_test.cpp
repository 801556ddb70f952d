#include "platform/components/image.h"

#include <gtest/gtest.h>

#include <memory>

namespace lcl {
namespace {

// Counts the resize notifications a control receives.
class counting_control : public TControl {
public:
    using TControl::TControl;
    void Resize() override {
        ++notifications;
        TControl::Resize();
    }
    int notifications = 0;
};

TEST(Control, SendsResizeOnASizeChangeOnlyAndNotWhileLoading) {
    counting_control control(nullptr);
    int on_resize = 0;
    control.OnResize = [&](TComponent*) { ++on_resize; };
    control.SetBounds(0, 0, 10, 10);
    EXPECT_EQ(control.notifications, 1);
    control.SetBounds(5, 5, 10, 10);  // moved, same size
    EXPECT_EQ(control.notifications, 1);
    control.Loading();
    control.SetBounds(0, 0, 20, 30);
    EXPECT_EQ(control.notifications, 1);
    control.Loaded();
    EXPECT_EQ(control.Width(), 20);
    EXPECT_EQ(on_resize, 1);
    control.Resize();  // the layout pass: the size differs from the last notification
    EXPECT_EQ(on_resize, 2);
    control.Resize();  // same size again: no OnResize
    EXPECT_EQ(on_resize, 2);
}

TEST(Control, TakesNegativeSizesAsZero) {
    TControl control(nullptr);
    control.SetBounds(0, 0, -5, -1);
    EXPECT_EQ(control.Width(), 0);
    EXPECT_EQ(control.Height(), 0);
}

TEST(Component, OwnerDestroysWhatItOwnsAndForgetsWhatIsDestroyedFirst) {
    auto owner = std::make_unique<TComponent>(nullptr);
    auto* first = new TComponent(owner.get());
    first->SetName("First");
    new TImage(owner.get());
    EXPECT_EQ(owner->Components().size(), 2u);
    EXPECT_EQ(owner->FindComponent("First"), first);
    delete first;
    EXPECT_EQ(owner->Components().size(), 1u);
    EXPECT_EQ(owner->FindComponent("First"), nullptr);
    owner.reset();  // the image goes with it; the sanitizer build sees any leak
}

TEST(Image, StartsAt90By90WithAnEmptyPicture) {
    TImage image(nullptr);
    EXPECT_EQ(image.Width(), 90);
    EXPECT_EQ(image.Height(), 90);
    EXPECT_FALSE(image.Picture().HasGraphic());
}

TEST(Image, AutoSizeTakesThePicturesSize) {
    TImage image(nullptr);
    image.SetAutoSize(true);
    image.Picture().Bitmap().SetSize(30, 40);
    EXPECT_EQ(image.Width(), 30);
    EXPECT_EQ(image.Height(), 40);
}

}  // namespace
}  // namespace lcl
