#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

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

// A drawing with uniform rows (0 to 3: a column across exactly them is in
// their pattern), a column that split them first, and a band of pixels.
void draw_bars_and_band(TBitmap& b) {
    b.SetSize(8, 6);
    b.fill_rows(0, 6, clWhite);
    b.queue_column(1, 0, 5, clBlack);
    b.queue_columns(4, 6, 0, 4, clBlack);
    b.fill_rect(4, 6, 2, 7, 0x808080);
}

std::vector<TColor> every_pixel(const TBitmap& b) {
    std::vector<TColor> pixels;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) pixels.push_back(b.pixel(x, y));
    return pixels;
}

// A bitmap sharing another's pixels shows what a deep copy would, whichever
// of the two is changed or read first, and in any order after that.
TEST(Bitmap, SharedPixelsBehaveAsADeepCopy) {
    using step = std::function<void(TBitmap&)>;
    const std::vector<std::pair<std::string, step>> steps = {
        {"nothing", [](TBitmap&) {}},
        {"read a uniform row", [](TBitmap& b) { (void)std::as_const(b).row(2); }},
        {"read everything", [](TBitmap& b) { (void)std::as_const(b).pixels(); }},
        {"pixel in a uniform row", [](TBitmap& b) { b.set_pixel(6, 1, 0x0000FF); }},
        {"pixel in the band", [](TBitmap& b) { b.set_pixel(3, 5, 0x00FF00); }},
        {"column across the uniform rows", [](TBitmap& b) { b.queue_column(7, 0, 4, 0xFF0000); }},
        {"columns beside them", [](TBitmap& b) { b.queue_columns(2, 4, 1, 6, 0x00FFFF); }},
        {"every row filled", [](TBitmap& b) { b.fill_rows(0, 6, 0x123456); }},
        {"some rows filled", [](TBitmap& b) { b.fill_rows(2, 5, 0x654321); }},
        {"rectangle", [](TBitmap& b) { b.Canvas().FillRect(1, 1, 3, 6); }},
        {"pixels mapped", [](TBitmap& b) { b.map_pixels([](TColor c) { return c ^ 0xFFFFFF; }); }},
        {"new size", [](TBitmap& b) { b.SetSize(3, 3); }},
    };
    for (const auto& first : steps)
        for (const auto& second : steps)
            for (int sides = 0; sides < 4; ++sides) {
                // Each step on the original (side 0) or on the copy (side 1).
                const auto run = [&](TBitmap& original, TBitmap& copy) {
                    first.second(sides & 1 ? copy : original);
                    second.second(sides & 2 ? copy : original);
                };
                TBitmap original, copy, expected_original, expected_copy;
                draw_bars_and_band(original);
                copy.share_pixels_of(original);
                draw_bars_and_band(expected_original);
                expected_copy.Assign(expected_original);
                run(original, copy);
                run(expected_original, expected_copy);
                const std::string trace = first.first + " on " + (sides & 1 ? "copy" : "original") + ", then " +
                                          second.first + " on " + (sides & 2 ? "copy" : "original");
                EXPECT_EQ(every_pixel(copy), every_pixel(expected_copy)) << trace;
                EXPECT_EQ(every_pixel(original), every_pixel(expected_original)) << trace;
            }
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
