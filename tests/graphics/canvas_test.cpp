#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

namespace lcl {
namespace {

using points = std::set<std::pair<int, int>>;

// The black pixels of a bitmap drawn on white.
points black_pixels(const TBitmap& bitmap) {
    points found;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.pixel(x, y) == clBlack) found.insert({x, y});
    return found;
}

struct white_bitmap {
    explicit white_bitmap(int width, int height) {
        bitmap.SetSize(width, height);
        bitmap.Canvas().FillRect(0, 0, width, height);
    }
    TBitmap bitmap;
};

TEST(CanvasLine, LeavesOutTheEndPointAndClipsToTheBitmap) {
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        points expected;
    };
    const Case cases[] = {
        {"vertical down", 1, 1, 1, 4, {{1, 1}, {1, 2}, {1, 3}}},
        {"vertical up", 2, 4, 2, 1, {{2, 4}, {2, 3}, {2, 2}}},
        {"single point is empty", 3, 3, 3, 3, {}},
        {"vertical beyond both edges", 0, -100, 0, 100, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}},
        {"column left of the bitmap", -1, 0, -1, 5, {}},
        {"column right of the bitmap", 6, 0, 6, 5, {}},
        {"horizontal", 0, 2, 3, 2, {{0, 2}, {1, 2}, {2, 2}}},
        {"horizontal leftward", 3, 0, 0, 0, {{3, 0}, {2, 0}, {1, 0}}},
        {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {"steep", 0, 0, 1, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {"diagonal entering from outside", -2, -2, 2, 2, {{0, 0}, {1, 1}}},
        {"32-bit extremes", INT_MIN, 0, INT_MAX, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
        {"vertical 32-bit extremes", 5, INT_MAX, 5, INT_MIN, {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}}},
    };
    for (const Case& c : cases) {
        white_bitmap canvas(6, 6);
        canvas.bitmap.Canvas().Line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(black_pixels(canvas.bitmap), c.expected) << c.name;
    }
}

TEST(CanvasLine, LongDiagonalFarOutsideFinishesAndPaintsTheCrossing) {
    white_bitmap canvas(10, 10);
    canvas.bitmap.Canvas().Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    const points drawn = black_pixels(canvas.bitmap);
    EXPECT_FALSE(drawn.empty());
    for (const auto& [x, y] : drawn) EXPECT_NEAR(x, y, 1);
}

TEST(CanvasFillRect, FillsLeftTopInclusiveRightBottomExclusiveInsideTheBitmap) {
    struct Case {
        const char* name;
        TRect rect;
        int expected_filled;
    };
    const Case cases[] = {
        {"inside", {1, 1, 3, 4}, 6},
        {"empty when right equals left", {2, 0, 2, 5}, 0},
        {"inverted", {4, 4, 1, 1}, 0},
        {"beyond every edge", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 25},
        {"wholly outside", {10, 10, 20, 20}, 0},
    };
    for (const Case& c : cases) {
        TBitmap bitmap;
        bitmap.SetSize(5, 5);  // new bitmaps are black
        bitmap.Canvas().Brush.Color = clWhite;
        bitmap.Canvas().FillRect(c.rect);
        int filled = 0;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) {
                const bool inside = x >= c.rect.Left && x < c.rect.Right && y >= c.rect.Top && y < c.rect.Bottom;
                EXPECT_EQ(bitmap.pixel(x, y) == clWhite, inside) << c.name << " at " << x << "," << y;
                filled += bitmap.pixel(x, y) == clWhite;
            }
        EXPECT_EQ(filled, c.expected_filled) << c.name;
    }
}

TEST(CanvasPixels, ReadAndWriteInsideOnly) {
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    TCanvas& canvas = bitmap.Canvas();
    canvas.SetPixels(1, 0, 0xABCDEF);
    canvas.SetPixels(2, 0, clWhite);
    canvas.SetPixels(-1, 0, clWhite);
    EXPECT_EQ(canvas.Pixels(1, 0), 0xABCDEFu);
    EXPECT_EQ(canvas.Pixels(0, 0), clBlack);
    EXPECT_EQ(canvas.Pixels(2, 0), clNone);
    EXPECT_EQ(canvas.Pixels(0, -1), clNone);
}

}  // namespace
}  // namespace lcl
