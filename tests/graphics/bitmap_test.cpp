#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/errors.h"

#include <gtest/gtest.h>

namespace lcl {
namespace {

TEST(Bitmap, TakesExactlyTheSizeGiven) {
    TBitmap bitmap;
    bitmap.SetSize(304, 120);
    EXPECT_EQ(bitmap.Width(), 304);
    EXPECT_EQ(bitmap.Height(), 120);
    bitmap.SetWidth(7);
    EXPECT_EQ(bitmap.Width(), 7);
    EXPECT_EQ(bitmap.Height(), 120);
}

TEST(Bitmap, RefusesSizesBeyondTheLimitAndKeepsItsImage) {
    struct Case {
        int width, height;
    };
    const Case cases[] = {
        {100000, 100000},      // area beyond the limit
        {int(MaxBitmapSide) + 1, 1},  // a side beyond the limit
        {-1, 10},              // negative
        {10, INT32_MIN},
    };
    for (const Case& c : cases) {
        TBitmap bitmap;
        bitmap.SetSize(3, 2);
        bitmap.set_pixel(2, 1, 0x123456);
        EXPECT_THROW(bitmap.SetSize(c.width, c.height), EOutOfResources) << c.width << " x " << c.height;
        EXPECT_EQ(bitmap.Width(), 3);
        EXPECT_EQ(bitmap.Height(), 2);
        EXPECT_EQ(bitmap.pixel(2, 1), 0x123456u);
    }
}

TEST(Bitmap, AssignIsADeepCopy) {
    TBitmap source, copy;
    source.SetSize(2, 2);
    source.set_pixel(1, 1, clWhite);
    copy.Assign(source);
    source.set_pixel(1, 1, clBlack);
    EXPECT_EQ(copy.Width(), 2);
    EXPECT_EQ(copy.pixel(1, 1), clWhite);
}

// Uniform rows, a column drawn across exactly them (their pattern), pixels
// around them and a column still queued: every one mapped once, and the
// uniform rows still one pattern row.
TEST(Bitmap, MapPixelsMapsEveryPixelOnceAndKeepsUniformRowsUniform) {
    const auto draw = [](TBitmap& b) {
        b.SetSize(6, 5);
        b.fill_rows(1, 4, 0x102030);
        b.queue_column(2, 1, 4, 0x405060);
        b.set_pixel(0, 0, 0x0000FF);
        b.set_pixel(5, 4, 0x00FF00);
        b.queue_column(4, 4, 5, 0xFF0000);
    };
    TBitmap bitmap, before;
    draw(bitmap);
    draw(before);
    const auto map = [](TColor c) { return (c ^ 0xFFFFFF) | 0x7F000000; };
    bitmap.map_pixels(map);
    EXPECT_EQ(bitmap.uniform().top, 1);
    EXPECT_EQ(bitmap.uniform().bottom, 4);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(bitmap.pixel(x, y), map(before.pixel(x, y))) << x << ", " << y;
}

TEST(Bitmap, UpdateBracketReportsOneChange) {
    TBitmap bitmap;
    bitmap.SetSize(4, 4);
    int changes = 0;
    bitmap.OnChange = [&] { ++changes; };
    bitmap.BeginUpdate(true);
    for (int x = 0; x < 4; ++x) bitmap.Canvas().SetPixels(x, x, clWhite);
    EXPECT_EQ(changes, 0);
    bitmap.EndUpdate(false);
    EXPECT_EQ(changes, 1);
    bitmap.Canvas().SetPixels(0, 1, clWhite);
    EXPECT_EQ(changes, 2);
}

TEST(Bitmap, CanvasKeepsItsPenAndBrush) {
    TBitmap bitmap;
    bitmap.Canvas().Brush.Color = 0x00FF00;
    bitmap.SetSize(5, 5);
    EXPECT_EQ(&bitmap.Canvas(), &bitmap.Canvas());
    EXPECT_EQ(bitmap.Canvas().Brush.Color, 0x00FF00u);
    EXPECT_EQ(bitmap.Canvas().Pen.Color, clBlack);
}

}  // namespace
}  // namespace lcl
