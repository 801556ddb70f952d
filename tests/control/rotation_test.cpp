/*
 * Checks how rotate_to_picture turns the control's working bitmap into its picture. Each test
 * builds a fresh control, sets rotate and fills a working bitmap through turn_distinct, whose
 * colours name their source pixel, so every picture pixel can be traced back to where it came
 * from. For deg90 and deg270 the working bitmap has width and height swapped against the control's
 * bounds, and the picture must still come out at the bounds' size.
 */
#include "control/ulvetraku.h"

#include <gtest/gtest.h>

namespace ulvetraku {
namespace {

// A colour that tells every source pixel apart.
lcl::TColor colour_of(int x, int y) { return lcl::TColor(x * 1000 + y); }

struct Point {
    int x, y;
};

// Renders nothing but a working bitmap of distinct colours, turned into the picture.
void turn_distinct(Ulvetrak& control, int w, int h) {
    control.work_bitmap->SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) control.work_bitmap->set_pixel(x, y, colour_of(x, y));
    control.rotate_to_picture();
}

TEST(Rotation, MapsEverySourcePixelAsTheTurnSays) {
    struct Case {
        deg_kind rotate;
        // Gives the picture position of source pixel (x, y) in a working bitmap of w by h; the
        // full scan below checks every pixel against it.
        Point (*map)(int x, int y, int w, int h);
        Point source, destination;  // one worked point of a 120 x 304 control
    };
    const Case cases[] = {
        {deg0, [](int x, int y, int, int) { return Point{x, y}; }, {10, 2}, {10, 2}},
        {deg90, [](int x, int y, int, int h) { return Point{h - 1 - y, x}; }, {10, 2}, {117, 10}},
        {deg90, [](int x, int y, int, int h) { return Point{h - 1 - y, x}; }, {0, 0}, {119, 0}},
        {deg90, [](int x, int y, int, int h) { return Point{h - 1 - y, x}; }, {303, 119}, {0, 303}},
        {deg180, [](int x, int y, int w, int h) { return Point{w - 1 - x, h - 1 - y}; }, {0, 0}, {119, 303}},
        {deg270, [](int x, int y, int w, int) { return Point{y, w - 1 - x}; }, {0, 0}, {0, 303}},
        {deg270, [](int x, int y, int w, int) { return Point{y, w - 1 - x}; }, {303, 119}, {119, 0}},
    };
    for (const Case& c : cases) {
        Ulvetrak control(nullptr);
        control.SetBounds(0, 0, 120, 304);
        control.rotate = c.rotate;
        const bool sideways = c.rotate == deg90 || c.rotate == deg270;
        // Sideways turns swap the axes, so a 304 x 120 working bitmap becomes the 120 x 304
        // picture; deg90's map (h - 1 - y, x) then sends (0, 0) to (119, 0).
        const int w = sideways ? 304 : 120, h = sideways ? 120 : 304;
        turn_distinct(control, w, h);
        const lcl::TBitmap& picture = *control.Picture().Graphic();
        ASSERT_EQ(picture.Width(), 120);
        ASSERT_EQ(picture.Height(), 304);
        // The worked point is checked on its own first, so a wrong map lambda is caught against
        // hand-computed numbers.
        EXPECT_EQ(picture.pixel(c.destination.x, c.destination.y), colour_of(c.source.x, c.source.y)) << c.rotate;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Point to = c.map(x, y, w, h);
                ASSERT_EQ(picture.pixel(to.x, to.y), colour_of(x, y)) << c.rotate << " from " << x << "," << y;
            }
    }
}

TEST(Rotation, PictureReportsOneChangePerHandOffStep) {
    Ulvetrak control(nullptr);
    control.rotate = deg90;
    int changes = 0;
    control.Picture().OnChange = [&] { ++changes; };
    turn_distinct(control, 90, 90);
    // Clear, and the whole turned copy once.
    EXPECT_EQ(changes, 2);
}

TEST(Rotation, TurnOutsideTheEnumerationLeavesTheNewBitmapUntouched) {
    Ulvetrak control(nullptr);
    // deg_kind(4) lies past deg270. The bitmap is a 90 x 90 square, so its size is the same for
    // any turn, and its pixels are expected to stay black.
    control.rotate = deg_kind(4);
    turn_distinct(control, 90, 90);
    const lcl::TBitmap& picture = *control.Picture().Graphic();
    EXPECT_EQ(picture.Width(), 90);
    EXPECT_EQ(picture.pixel(5, 7), lcl::clBlack);
}

TEST(Rotation, AControlWithNoPixelsGetsAnEmptyPicture) {
    for (const deg_kind rotate : {deg0, deg90, deg180, deg270}) {
        Ulvetrak control(nullptr);
        control.rotate = rotate;
        // Zero width with a height of 50 gives no pixels, and the picture must be empty for all
        // four turns.
        control.SetBounds(0, 0, 0, 50);
        EXPECT_TRUE(control.Picture().Graphic()->Empty()) << rotate;
    }
}

}  // namespace
}  // namespace ulvetraku
