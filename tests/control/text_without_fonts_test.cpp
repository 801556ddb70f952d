// Text on a machine without any font. The font configuration is chosen before
// the first text call of the process, which resolves it once for good.
#include "control/ulvetraku.h"
#include "platform/graphics/canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const bool no_fonts = setenv("FONTCONFIG_FILE", EMPTY_FONT_CONFIG, 1) == 0;

std::unique_ptr<lcl::TBitmap> black(int width, int height) {
    auto bitmap = std::make_unique<lcl::TBitmap>();
    bitmap->SetSize(width, height);
    bitmap->Canvas().Brush.Color = lcl::clBlack;
    bitmap->Canvas().FillRect(0, 0, width, height);
    bitmap->Canvas().Brush.Color = lcl::clWhite;
    return bitmap;
}

TEST(TextWithoutFonts, MeasuresNothingAndDrawsNothing) {
    ASSERT_TRUE(no_fonts);
    auto bitmap = black(60, 30);
    lcl::TCanvas& canvas = bitmap->Canvas();
    EXPECT_EQ(canvas.TextWidth("ULVETRAK"), 0);
    EXPECT_EQ(canvas.TextHeight("M"), 0);
    canvas.TextOut(2, 2, "ULVETRAK");
    for (int y = 0; y < bitmap->Height(); ++y)
        for (int x = 0; x < bitmap->Width(); ++x) ASSERT_EQ(bitmap->pixel(x, y), lcl::clBlack);
}

TEST(TextWithoutFonts, TheBandIsStillWhitened) {
    ASSERT_TRUE(no_fonts);
    ulvetraku::Ulvetrak control(nullptr);
    control.work_bitmap = black(240, 120);
    control.cur_x = 210;
    control.draw_text_band();
    // Band 20 <= x < 200, 116 <= y < 120: the text line has no height.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 240; ++x) {
            const bool in_band = x >= 20 && x < 200 && y >= 116;
            ASSERT_EQ(control.work_bitmap->pixel(x, y), in_band ? lcl::clWhite : lcl::clBlack) << x << "," << y;
        }
}

}  // namespace
