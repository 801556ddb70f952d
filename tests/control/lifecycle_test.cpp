#include "control/ulvetraku.h"
#include "platform/classes/published.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ulvetraku {
namespace {

constexpr std::int32_t not_rendered = -12345;

TEST(Lifecycle, ACreatedControlHoldsTheDefaultsAndHasRenderedThem) {
    Ulvetrak control(nullptr);
    EXPECT_EQ(control.margin_left, 10);
    EXPECT_EQ(control.margin_right, 10);
    EXPECT_EQ(control.margin_top, 2);
    EXPECT_EQ(control.margin_bottom, 2);
    EXPECT_TRUE(control.add_check_degit);
    EXPECT_EQ(control.nw_ratio, 3);
    EXPECT_EQ(control.start_char, 'a');
    EXPECT_EQ(control.stop_char, 'a');
    EXPECT_EQ(control.code_set, 'A');
    EXPECT_EQ(control.kind, ul_code128);
    EXPECT_EQ(control.base_size, 2);
    EXPECT_EQ(control.code, "ULVETRAK");
    EXPECT_TRUE(control.display_ocr);
    EXPECT_EQ(control.ocr_font().Size, 9);
    EXPECT_EQ(control.ocr_margin_left, 10);
    EXPECT_EQ(control.ocr_margin_right, 10);
    EXPECT_EQ(control.ocr_margin_top, 2);
    EXPECT_EQ(control.ocr_margin_bottom, 2);
    EXPECT_EQ(control.rotate, deg0);
    EXPECT_FALSE(control.AutoSize());
    EXPECT_EQ(control.Width(), 90);
    EXPECT_EQ(control.Height(), 90);
    ASSERT_TRUE(control.Picture().HasGraphic());
    EXPECT_EQ(control.Picture().Graphic()->Width(), 90);
    EXPECT_EQ(control.Picture().Graphic()->Height(), 90);
    // The painter ran: cur_x is right of the default symbol.
    EXPECT_EQ(control.cur_x, 10 + 2 * std::int32_t(control.encode_code().size()));
}

TEST(Lifecycle, PublishesItsPropertiesInStreamingOrderAfterTheInheritedOnes) {
    Ulvetrak control(nullptr);
    std::vector<std::string_view> own;
    for (const auto& property : control.PublishedProperties().properties) own.push_back(property.name);
    const std::vector<std::string_view> expected{
        "margin_left", "margin_right",    "margin_top",       "margin_bottom",  "add_check_degit",
        "nw_ratio",    "start_char",      "stop_char",        "code_set",       "kind",
        "base_size",   "code",            "display_ocr",      "ocr_font",       "ocr_margin_left",
        "ocr_margin_right", "ocr_margin_top", "ocr_margin_bottom", "rotate", "addon", "msi_check", "ecc", "qr_version",
        "dm_size", "dm_shape", "gs1"};
    EXPECT_EQ(own, expected);
    EXPECT_EQ(control.PublishedProperties().base, &control.lcl::TImage::PublishedProperties());
}

TEST(Lifecycle, WritingAPropertyNeverRenders) {
    Ulvetrak control(nullptr);
    const lcl::TBitmap* shown = control.Picture().Graphic();
    control.cur_x = not_rendered;
    control.kind = ul_jan13;
    control.code = "4901234567894";
    control.rotate = deg90;
    control.margin_right = 99;
    EXPECT_EQ(control.cur_x, not_rendered);
    EXPECT_EQ(control.Picture().Graphic(), shown);
    EXPECT_EQ(control.work_bitmap->Width(), 90);
}

TEST(Lifecycle, RendersOnEveryResizeNotificationEvenWithAnUnchangedSize) {
    Ulvetrak control(nullptr);
    control.SetBounds(0, 0, 120, 304);
    EXPECT_EQ(control.work_bitmap->Width(), 120);
    control.cur_x = not_rendered;
    control.Resize();
    EXPECT_EQ(control.cur_x, 10 + 2 * std::int32_t(control.encode_code().size()));
}

TEST(Lifecycle, DrawBarcodeWithoutAWorkingBitmapChangesNothing) {
    Ulvetrak control(nullptr);
    const lcl::TBitmap* shown = control.Picture().Graphic();
    control.work_bitmap.reset();
    control.cur_x = not_rendered;
    control.draw_barcode();
    EXPECT_EQ(control.cur_x, not_rendered);
    EXPECT_EQ(control.Picture().Graphic(), shown);
}

TEST(Lifecycle, OcrFontIsOneObjectForTheControlsLife) {
    Ulvetrak control(nullptr);
    lcl::TFont* font = &control.ocr_font();
    lcl::TFont other;
    other.Size = 14;
    other.Name = "DejaVu Serif";
    control.set_ocr_font(other);
    control.draw_barcode();
    EXPECT_EQ(&control.ocr_font(), font);
    EXPECT_EQ(control.ocr_font().Size, 14);
    EXPECT_EQ(control.ocr_font().Name, "DejaVu Serif");
}

// What a working bitmap saw when it was freed.
struct freeing {
    int frees = 0;
    bool picture_held_its_own_bitmap = false;
};

// A working bitmap that records its freeing and what the picture held then.
class probe_bitmap : public lcl::TBitmap {
public:
    probe_bitmap(const lcl::TPicture& picture, freeing& seen) : picture_(picture), seen_(seen) {}
    ~probe_bitmap() override {
        ++seen_.frees;
        const lcl::TBitmap* held = picture_.Graphic();
        seen_.picture_held_its_own_bitmap = held && held != this;
    }

private:
    const lcl::TPicture& picture_;
    freeing& seen_;
};

// Renders draw into the working bitmap and hand the picture a bitmap of its
// own, at every turn; the control frees the working bitmap once, while the
// picture still holds the last drawing.
TEST(Lifecycle, DestructionFreesTheWorkingBitmapBeforeThePicture) {
    for (int turn = deg0; turn <= deg270; ++turn) {
        freeing seen;
        auto owner = std::make_unique<lcl::TComponent>(nullptr);
        auto* control = new Ulvetrak(owner.get());
        control->rotate = deg_kind(turn);
        auto probe = std::make_unique<probe_bitmap>(control->Picture(), seen);
        const lcl::TBitmap* working = probe.get();
        control->work_bitmap = std::move(probe);
        control->SetBounds(0, 0, 200, 80);
        EXPECT_EQ(control->work_bitmap.get(), working) << "turn " << turn;
        EXPECT_NE(control->Picture().Graphic(), working) << "turn " << turn;
        EXPECT_EQ(seen.frees, 0) << "turn " << turn;
        owner.reset();
        EXPECT_EQ(seen.frees, 1) << "turn " << turn;
        EXPECT_TRUE(seen.picture_held_its_own_bitmap) << "turn " << turn;
    }
}

}  // namespace
}  // namespace ulvetraku
