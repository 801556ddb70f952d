// The columns that the wide/narrow painters darken, and where they leave cur_x.
#include "control/ulvetraku.h"
#include "platform/graphics/canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using ulvetraku::Ulvetrak;
using painter = void (Ulvetrak::*)(const std::string&);

// Every test bitmap is 120 rows tall; the expected bar rows in BarsRunFromTheTopMarginToBarBottom
// come from 120 less both margins, e.g. 120 - 2 - 2 = 116.
constexpr int bitmap_height = 120;

// With the defaults, narrow elements are 2 columns and wide ones 2 * 3 = 6, and painting starts at
// column 10; a case written as `{}` takes all three.
struct geometry {
    std::int32_t base_size = 2;
    std::int32_t nw_ratio = 3;
    std::int32_t margin_left = 10;
};

// A control whose working bitmap is white, as the render pipeline hands it to a painter.
void prepare(Ulvetrak& control, const geometry& g, int width) {
    control.base_size = g.base_size;
    control.nw_ratio = g.nw_ratio;
    control.margin_left = g.margin_left;
    // Filling with white first means any black pixel afterwards was painted by the painter, so
    // every light column in the expected runs is a gap or space the painter skipped.
    control.work_bitmap->SetSize(width, bitmap_height);
    lcl::TCanvas& canvas = control.work_bitmap->Canvas();
    canvas.Brush.Color = lcl::clWhite;
    canvas.FillRect(0, 0, width, bitmap_height);
}

bool dark(const Ulvetrak& control, int x, int y) { return control.work_bitmap->pixel(x, y) == lcl::clBlack; }

// Run lengths from margin_left up to cur_x along the bars' top row: dark, light, dark, ...
std::vector<int> runs(const Ulvetrak& control) {
    // The list opens with a dark run of length 0, so a first column that is light leaves a leading
    // 0, as in the ratio-0 Standard 2 of 5 case {0, 2, 1, 3, 1, 2}. Columns at and past cur_x are
    // never counted.
    std::vector<int> lengths{0};
    bool in_dark = true;
    for (int x = control.margin_left; x < control.cur_x; ++x) {
        if (dark(control, x, control.margin_top) != in_dark) {
            in_dark = !in_dark;
            lengths.push_back(0);
        }
        ++lengths.back();
    }
    return lengths;
}

// The first columns of the bitmap along the bars' top row, "#" dark and "." light.
std::string picture(const Ulvetrak& control) {
    std::string columns;
    // This covers every column from 0 to the bitmap's width, so paint left of margin_left or past
    // cur_x shows up here.
    for (int x = 0; x < control.work_bitmap->Width(); ++x) columns += dark(control, x, control.margin_top) ? '#' : '.';
    return columns;
}

// These are the Code 39 patterns of "*1*". At narrow 2 and wide 6, each character is 6 * 2 + 3 * 6
// = 30 columns plus a 2-column gap, so three characters end at 10 + 96 = 106.
const std::string code39_digit_1 = "010010100" "100100001" "010010100";
const std::string codabar_a_b = "0011010" "0101001";

struct Case {
    const char* behaviour;
    painter paint;
    std::string pattern;
    geometry g;
    std::vector<int> runs;
    std::int32_t cur_x;
};

// With Standard 2 of 5 "110101" at base 1 and ratio 0, wide bars are 0 columns wide and the spaces
// around them merge. From column 10 that gives an empty dark run, then 1 + 1 light, a narrow bar,
// 2 + 1 light, a narrow bar and 1 + 1 light, ending at 19.
const Case worked_examples[] = {
    {"a Code 39 character is 32 columns with its gap", &Ulvetrak::paint_code39, code39_digit_1, {},
     {2, 6, 2, 2, 6, 2, 6, 2, 2, 2,  6, 2, 2, 6, 2, 2, 2, 2, 6, 2,  2, 6, 2, 2, 6, 2, 6, 2, 2, 2}, 106},
    {"the Interleaved 2 of 5 frame has no trailing gap", &Ulvetrak::paint_2of5itf, "0000100", {},
     {2, 2, 2, 2, 6, 2, 2}, 28},
    {"Standard 2 of 5 bars are parted by narrow spaces, characters by double ones", &Ulvetrak::paint_2of5std,
     "110101", {}, {6, 2, 6, 2, 2, 4, 6, 2, 2, 2, 6, 2}, 52},
    {"Standard 2 of 5 of 12", &Ulvetrak::paint_2of5std, "110" "10001" "01001" "101", {},
     {6, 2, 6, 2, 2, 4,  6, 2, 2, 2, 2, 2, 2, 2, 6, 4,  2, 2, 6, 2, 2, 2, 2, 2, 6, 4,  6, 2, 2, 2, 6, 2}, 112},
    {"Interleaved 2 of 5 of 1234 has wide spaces", &Ulvetrak::paint_2of5itf, "0000" "1001000011" "1010010001" "100",
     {}, {2, 2, 2, 2,  6, 2, 2, 6, 2, 2, 2, 2, 6, 6,  6, 2, 6, 2, 2, 6, 2, 2, 2, 6,  6, 2, 2}, 100},
    {"a Codabar character is followed by a light gap", &Ulvetrak::paint_codabar, codabar_a_b, {},
     {2, 2, 6, 6, 2, 6, 2, 2,  2, 6, 2, 6, 2, 2, 6, 2}, 66},
    {"a wide element in a space position is a wide space", &Ulvetrak::paint_2of5itf, "01", {}, {2, 6}, 18},
    {"a wide Code 39 space", &Ulvetrak::paint_code39, "010000000", {}, {2, 6, 2, 2, 2, 2, 2, 2, 2, 2}, 34},
    {"with ratio 1 wide and narrow are equally wide", &Ulvetrak::paint_code39, code39_digit_1, {2, 1, 10},
     {2, 2, 2, 2, 2, 2, 2, 2, 2, 2,  2, 2, 2, 2, 2, 2, 2, 2, 2, 2,  2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 70},
    {"with ratio 0 wide elements vanish and colours still alternate", &Ulvetrak::paint_code39, "010010100", {2, 0, 10},
     {4, 6, 2, 2}, 24},
    {"a negative ratio is as 0", &Ulvetrak::paint_codabar, "0011010", {1, -7, 10}, {1, 1, 2, 1}, 15},
    {"with ratio 0 Standard 2 of 5 keeps only narrow bars and spaces", &Ulvetrak::paint_2of5std, "110101",
     {1, 0, 10}, {0, 2, 1, 3, 1, 2}, 19},
    {"base size 1", &Ulvetrak::paint_2of5itf, "0000100", {1, 3, 10}, {1, 1, 1, 1, 3, 1, 1}, 19},
};

// Each painter starts at margin_left and moves cur_x past every element and gap it draws. Only the
// bars' top row is checked, and it has to stay light outside [margin_left, cur_x).
TEST(WideNarrowPainters, DrawTheElementsGapsAndSpaces) {
    for (const Case& c : worked_examples) {
        SCOPED_TRACE(c.behaviour);
        Ulvetrak control(nullptr);
        prepare(control, c.g, 300);
        (control.*c.paint)(c.pattern);
        EXPECT_EQ(control.cur_x, c.cur_x);
        EXPECT_EQ(runs(control), c.runs);
        // The trailing gap of Code 39 and Codabar is inside cur_x, but nothing past it may be
        // dark.
        for (int x = 0; x < control.margin_left; ++x) EXPECT_FALSE(dark(control, x, control.margin_top)) << x;
        for (int x = control.cur_x; x < 300; ++x) EXPECT_FALSE(dark(control, x, control.margin_top)) << x;
    }
}

TEST(WideNarrowPainters, DrawNothingForAnEmptyStringOrABaseSizeBelowOne) {
    const painter painters[] = {&Ulvetrak::paint_code39, &Ulvetrak::paint_2of5std, &Ulvetrak::paint_2of5itf,
                                &Ulvetrak::paint_codabar};
    // INT_MIN sits beside 0 and -3 to test the below-one rule at the integer's extreme. Each case
    // has to leave cur_x at the margin, 10, and the whole row white.
    const std::pair<std::string, std::int32_t> cases[] = {{"", 2}, {code39_digit_1, 0}, {code39_digit_1, -3},
                                                          {code39_digit_1, INT_MIN}};
    for (const painter paint : painters)
        for (const auto& [pattern, base_size] : cases) {
            Ulvetrak control(nullptr);
            prepare(control, {base_size, 3, 10}, 300);
            (control.*paint)(pattern);
            EXPECT_EQ(control.cur_x, 10) << pattern << " base size " << base_size;
            EXPECT_EQ(picture(control), std::string(300, '.')) << pattern << " base size " << base_size;
        }
}

TEST(WideNarrowPainters, BarsRunFromTheTopMarginToBarBottom) {
    struct Case {
        std::int32_t margin_top;
        std::int32_t margin_bottom;
        int first_dark_row;  // -1: no dark row
        int last_dark_row;
    };
    // Rows run from margin_top, included, to bar_bottom = 120 - margin_top - margin_bottom,
    // excluded. When bar_bottom is negative, the dark rows reach from row 0 down to the top row
    // itself.
    const Case cases[] = {
        {2, 2, 2, 115},       // bar_bottom = 120 - 2 - 2, left out
        {0, 0, 0, 119},
        {100, 50, 0, 100},    // bar_bottom -30 lies above the top: the line runs upward
        {60, 0, -1, -1},      // bar_bottom equals the top: nothing
    };
    for (const Case& c : cases) {
        Ulvetrak control(nullptr);
        prepare(control, {}, 40);
        control.margin_top = c.margin_top;
        control.margin_bottom = c.margin_bottom;
        // A lone "1" is one wide bar, columns 10 to 15 at the default geometry, followed by a
        // 2-column space, hence cur_x 18. Columns 10 and 15 are the bar's edges and 16 is the
        // space.
        control.paint_2of5std("1");
        EXPECT_EQ(control.cur_x, 18);
        for (int y = 0; y < bitmap_height; ++y) {
            const bool expected = c.first_dark_row >= 0 && y >= c.first_dark_row && y <= c.last_dark_row;
            EXPECT_EQ(dark(control, 10, y), expected) << "top " << c.margin_top << " row " << y;
            EXPECT_EQ(dark(control, 15, y), expected) << "top " << c.margin_top << " row " << y;
            EXPECT_FALSE(dark(control, 16, y));
        }
    }
}

// Columns are counted with 32-bit wrap-around and painted only inside the
// bitmap, so any sizes finish at once with the position the counting defines.
TEST(WideNarrowPainters, HugeSizesAndMarginsWrapTheColumnCount) {
    struct Case {
        const char* behaviour;
        painter paint;
        std::string pattern;
        geometry g;
        std::string columns;  // of a 20-column bitmap
        std::int32_t cur_x;
    };
    // Wide is base_size * nw_ratio with 32-bit wrap. In the first case INT_MAX squared wraps to 1,
    // so each Code 39 character is 7 * INT_MAX + 3 columns. Three characters from 10 make 21 *
    // INT_MAX + 19, which wraps to 2^31 - 2 = 2147483646.
    const Case cases[] = {
        {"huge base size and ratio: the first bar covers the bitmap", &Ulvetrak::paint_code39, code39_digit_1,
         {INT_MAX, INT_MAX, 10}, std::string(20, '#'), 2147483646},
        {"a wide bar of 2^31 - 1 columns", &Ulvetrak::paint_2of5itf, "0000100", {1, INT_MAX, 10},
         "..........#.#.######", -2147483633},
        {"huge base size in Standard 2 of 5", &Ulvetrak::paint_2of5std, "110101", {INT_MAX, 3, 10},
         std::string(20, '#'), 2147483637},
        {"a margin at the lowest integer", &Ulvetrak::paint_2of5std, "110101", {INT_MAX, INT_MAX, INT_MIN},
         std::string(20, '#'), -5},
        {"a wide element of exactly 2^32 columns", &Ulvetrak::paint_codabar, codabar_a_b, {1 << 30, 4, 10},
         std::string(20, '#'), -2147483638},
        {"a margin near the highest integer wraps to negative", &Ulvetrak::paint_code39, code39_digit_1,
         {2, 3, INT_MAX}, std::string(20, '.'), -2147483553},
        {"a negative margin: columns left of the bitmap are counted, not painted", &Ulvetrak::paint_code39,
         "010010100", {2, 3, -4}, "....##..######..####", 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour);
        Ulvetrak control(nullptr);
        prepare(control, c.g, 20);
        (control.*c.paint)(c.pattern);
        EXPECT_EQ(control.cur_x, c.cur_x);
        // The whole 20-column row is compared. With margin -4, the first bar covers columns -4 and
        // -3 and is not painted, and the 6-column space covers -2 to 3, so the first dark columns
        // seen are 4 and 5.
        EXPECT_EQ(picture(control), c.columns);
    }
}

}  // namespace
