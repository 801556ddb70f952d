// The fast pixel paths of the platform (whole-row fills kept as one pattern
// row, column stores, turns by blocks) against the plain per-pixel
// definitions, on random inputs.
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/pixel_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace lcl {
namespace {

std::mt19937 random_source(20261214);

int random_int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_source); }

void fill_random(TBitmap& bitmap, int width, int height) {
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.set_pixel(x, y, TColor(random_source()) & 0xFFFFFF);
}

void expect_same(const TBitmap& a, const TBitmap& b, const std::string& what) {
    ASSERT_EQ(a.Width(), b.Width()) << what;
    ASSERT_EQ(a.Height(), b.Height()) << what;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << what << " at " << x << "," << y;
}

TEST(PixelPaths, FillRectEqualsFillingEachPixelInside) {
    for (int round = 0; round < 300; ++round) {
        TBitmap fast, plain;
        fill_random(fast, random_int(0, 40), random_int(0, 40));
        plain.Assign(fast);
        TRect r{random_int(-10, 50), random_int(-10, 50), random_int(-10, 50), random_int(-10, 50)};
        if (round % 3 == 0) r = TRect{0, r.Top, fast.Width(), r.Bottom};  // whole rows: the one-fill path
        const TColor colour = TColor(random_source()) & 0xFFFFFF;
        fast.Canvas().Brush.Color = colour;
        fast.Canvas().FillRect(r);
        for (int y = 0; y < plain.Height(); ++y)
            for (int x = 0; x < plain.Width(); ++x)
                if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) plain.set_pixel(x, y, colour);
        expect_same(fast, plain, "round " + std::to_string(round));
    }
}

TEST(PixelPaths, VerticalLineEqualsPaintingFromTheStartTowardTheEnd) {
    for (int round = 0; round < 300; ++round) {
        TBitmap fast, plain;
        fill_random(fast, random_int(1, 30), random_int(0, 30));
        plain.Assign(fast);
        const int x = random_int(-3, 33), y1 = random_int(-10, 40), y2 = random_int(-10, 40);
        fast.Canvas().Line(x, y1, x, y2);
        for (int y = y1; y != y2; y += y2 > y1 ? 1 : -1)
            if (plain.contains(x, y)) plain.set_pixel(x, y, clBlack);
        expect_same(fast, plain, "round " + std::to_string(round));
    }
}

TEST(PixelPaths, TurnsEqualTheirPixelMappings) {
    struct Turn {
        turn_kind turn;
        const char* name;
    };
    const Turn turns[] = {{turn_kind::clockwise, "clockwise"}, {turn_kind::half, "half"}, {turn_kind::counter_clockwise, "counter"}};
    for (int round = 0; round < 60; ++round) {
        TBitmap source;
        fill_random(source, random_int(0, 150), random_int(0, 150));  // blocks of 64 and tiles of 4 with remainders
        const int w = source.Width(), h = source.Height();
        for (const Turn& t : turns) {
            TBitmap fast, plain;
            copy_turned(source, fast, t.turn);
            if (t.turn == turn_kind::half)
                plain.SetSize(w, h);
            else
                plain.SetSize(h, w);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const TColor c = source.pixel(x, y);
                    switch (t.turn) {
                        case turn_kind::clockwise: plain.set_pixel(h - 1 - y, x, c); break;
                        case turn_kind::half: plain.set_pixel(w - 1 - x, h - 1 - y, c); break;
                        case turn_kind::counter_clockwise: plain.set_pixel(y, w - 1 - x, c); break;
                    }
                }
            expect_same(fast, plain, std::string(t.name) + " " + std::to_string(w) + " x " + std::to_string(h));
        }
    }
}

// A bitmap drawn by random series of fills of rows or rectangles, columns (one or side by side) and single pixels, read
// back, copied and turned at random moments, against a plain array of pixels.
TEST(PixelPaths, DeferredRowsAndColumnsReadAsDrawn) {
    for (int round = 0; round < 400; ++round) {
        const int w = random_int(1, 24), h = random_int(1, 24);
        TBitmap fast;
        fast.SetSize(w, h);
        std::vector<TColor> plain(std::size_t(w * h), clBlack);
        const auto at = [&](int x, int y) -> TColor& { return plain[std::size_t(y * w + x)]; };
        const std::string name = "round " + std::to_string(round);
        int filled_top = 0, filled_bottom = h;
        for (int step = 0; step < 40; ++step) {
            const TColor colour = TColor(random_source()) & 0xFFFFFF;
            const int a = random_int(0, h), b = random_int(0, h);
            const int top = std::min(a, b), bottom = std::max(a, b);
            switch (random_int(0, 5)) {
                case 0: {  // whole rows, or part of them
                    const int c = random_int(0, w), d = random_int(0, w);
                    const bool whole = random_int(0, 1) == 0;
                    const int left = whole ? 0 : std::min(c, d), right = whole ? w : std::max(c, d);
                    fast.Canvas().Brush.Color = colour;
                    fast.Canvas().FillRect(left, top, right, bottom);
                    filled_top = top;
                    filled_bottom = bottom;
                    for (int y = top; y < bottom; ++y)
                        for (int x = left; x < right; ++x) at(x, y) = colour;
                    break;
                }
                case 1: {  // a column, often across the rows filled last
                    const int x = random_int(0, w - 1);
                    fast.Canvas().Pen.Color = colour;
                    fast.Canvas().Line(x, top, x, bottom);
                    for (int y = top; y < bottom; ++y) at(x, y) = colour;
                    break;
                }
                case 2: {  // columns side by side, reaching past the sides at times, often across the rows filled last
                    const int c = random_int(-2, w + 2), d = random_int(-2, w + 2);
                    const bool across_fill = random_int(0, 1) == 0;
                    const int first = across_fill ? filled_top : top, last = across_fill ? filled_bottom : bottom;
                    fast.Canvas().Pen.Color = colour;
                    fast.Canvas().vertical_lines(std::min(c, d), std::max(c, d), first, last);
                    for (int x = std::max(std::min(c, d), 0); x < std::min(std::max(c, d), w); ++x)
                        for (int y = first; y < last; ++y) at(x, y) = colour;
                    break;
                }
                case 3: {
                    const int x = random_int(0, w - 1), y = random_int(0, h - 1);
                    fast.set_pixel(x, y, colour);
                    at(x, y) = colour;
                    break;
                }
                case 4: {
                    const int x = random_int(0, w - 1), y = random_int(0, h - 1);
                    ASSERT_EQ(fast.pixel(x, y), at(x, y)) << name << " step " << step;
                    break;
                }
                default: {  // copies and turns read the rows without changing them
                    TBitmap copy, turned;
                    copy.Assign(fast);
                    copy_turned(fast, turned, turn_kind::clockwise);
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x) {
                            ASSERT_EQ(copy.pixel(x, y), at(x, y)) << name << " copy";
                            ASSERT_EQ(turned.pixel(h - 1 - y, x), at(x, y)) << name << " turn";
                        }
                }
            }
        }
        TBitmap half, counter;
        copy_turned(fast, half, turn_kind::half);
        copy_turned(fast, counter, turn_kind::counter_clockwise);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                ASSERT_EQ(half.pixel(w - 1 - x, h - 1 - y), at(x, y)) << name << " half";
                ASSERT_EQ(counter.pixel(y, w - 1 - x), at(x, y)) << name << " counter";
                ASSERT_EQ(fast.pixel(x, y), at(x, y)) << name;
            }
    }
}

TEST(PixelPaths, RecycledMemoryStartsBlackAndCopiesAreExact) {
    for (int round = 0; round < 50; ++round) {
        const int w = random_int(0, 100), h = random_int(0, 100);
        {
            TBitmap used;
            fill_random(used, w, h);  // its memory goes back for the next bitmap of this thread
        }
        TBitmap fresh, copy;
        fresh.SetSize(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(fresh.pixel(x, y), clBlack);
        fill_random(fresh, w, h);
        copy.Assign(fresh);
        expect_same(copy, fresh, "copy");
    }
}

}  // namespace
}  // namespace lcl
