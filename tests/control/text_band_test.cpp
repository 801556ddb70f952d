/*
 * Tests draw_text_band, which whitens a band below the bars and prints the control's code one
 * character per cell, and how draw_barcode and the OCR font feed it. Most tests start from
 * control_on_black, keep a copy of the working bitmap, let the control draw, and compare the
 * result pixel by pixel with expected_drawing, which repaints the band and characters from a
 * band_layout. layout_of derives that layout from the margins, cur_x and the measured font,
 * wrapping each result to 32 bits so extreme margins can be checked too.
 */
#include "control/ulvetraku.h"
#include "platform/graphics/canvas.h"
#include "platform/strings/utf8.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

using lcl::TBitmap;
using ulvetraku::Ulvetrak;

// Red ink tells the text apart from black bars and the white band in the pixel scan below.
constexpr lcl::TColor red = lcl::RGBToColor(255, 0, 0);

// Where the band lies and where each character's cell starts.
struct band_layout {
    // left, top and right bound the whitened band, which runs down to the bitmap's bottom; y is
    // the vertical position given to TextOut for every character.
    std::int32_t left, top, right, y;
    // One x per character of the code, in order; expected_drawing prints characters[i] at xs[i].
    std::vector<std::int32_t> xs;
};

std::vector<std::string> characters_of(const std::string& text) {
    std::vector<std::string> characters;
    for (std::size_t pos = 0; pos < text.size();) {
        // Steps by the size utf8_char_at reports at pos, so each entry is one character as that
        // function delimits it, and the entries join back into text.
        const std::size_t size = lcl::utf8_char_at(text, pos).size;
        characters.push_back(text.substr(pos, size));
        pos += size;
    }
    return characters;
}

std::unique_ptr<TBitmap> filled(int width, int height, lcl::TColor color) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    bitmap->Canvas().Brush.Color = color;
    bitmap->Canvas().FillRect(0, 0, width, height);
    return bitmap;
}

// A control whose working bitmap is black, as if covered by bars, with cur_x as a painter left it.
std::unique_ptr<Ulvetrak> control_on_black(int width, int height, std::int32_t cur_x) {
    auto control = std::make_unique<Ulvetrak>(nullptr);
    control->work_bitmap = filled(width, height, lcl::clBlack);
    control->cur_x = cur_x;
    return control;
}

void set_mono_9(lcl::TFont& font) {
    // A fixed-width face makes every character measure the same; LaysOutTheWorkedExample asserts
    // the sizes it relies on rather than assuming them.
    font.Name = "DejaVu Sans Mono";
    font.Size = 9;
}

// The drawing the band should leave: the background, the band whitened, each character printed in its cell.
std::unique_ptr<TBitmap> expected_drawing(const TBitmap& background, const lcl::TFont& font, const band_layout& band,
                                          const std::vector<std::string>& characters) {
    auto bitmap = std::make_unique<TBitmap>();
    // Starts from the drawing as it was before draw_text_band, so anything outside the band must
    // come out unchanged.
    bitmap->Assign(background);
    lcl::TCanvas& canvas = bitmap->Canvas();
    canvas.Font.Assign(font);
    canvas.Brush.Color = lcl::clWhite;
    // The fill always reaches the bitmap's full height, whatever band.top is.
    canvas.FillRect(band.left, band.top, band.right, bitmap->Height());
    // Indexes characters by the layout's count, so the layout must hold no more positions than the
    // code has characters.
    for (std::size_t i = 0; i < band.xs.size(); ++i) canvas.TextOut(band.xs[i], band.y, characters[i]);
    return bitmap;
}

// The first pixel where two drawings differ, or "" when they are equal.
std::string first_difference(const TBitmap& actual, const TBitmap& expected) {
    // Scans row by row, so the first difference reported is the topmost, then the leftmost;
    // expected must be at least as large as actual.
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y)) return std::to_string(x) + "," + std::to_string(y);
    return "";
}

// Draws the band of `control` and checks it against the layout.
void expect_band(Ulvetrak& control, const band_layout& band, const std::string& name) {
    TBitmap background;
    // The background is copied first because draw_text_band paints into work_bitmap itself.
    background.Assign(*control.work_bitmap);
    control.draw_text_band();
    // The expectation uses the control's own OCR font and code, so only the placement of the band
    // and the cells is under test.
    const auto expected = expected_drawing(background, control.ocr_font(), band, characters_of(control.code));
    EXPECT_EQ(first_difference(*control.work_bitmap, *expected), "") << name;
}

TEST(TextBand, LaysOutTheWorkedExample) {
    // A fixed-width face at 9 points: H_M = 15, W_A = 7, and four characters measure 28.
    auto control = control_on_black(240, 120, 210);
    set_mono_9(control->ocr_font());
    control->code = "ABCD";
    lcl::TCanvas& canvas = control->work_bitmap->Canvas();
    canvas.Font.Assign(control->ocr_font());
    ASSERT_EQ(canvas.TextHeight("M"), 15);
    ASSERT_EQ(canvas.TextWidth("A"), 7);
    ASSERT_EQ(canvas.TextWidth("ABCD"), 28);
    // Band (20, 101) to (200, 120); gap (180 - 20 - 28) / 3 = 44; the last cell ends at 190 = 200 - 10.
    expect_band(*control, {20, 101, 200, 103, {30, 81, 132, 183}}, "worked example");
}

TEST(TextBand, GapTruncatesTowardZero) {
    // Fixed-width "ABCD" (W_code 28) between margins of 10: numerator = cur_x - 78.
    struct Case {
        std::int32_t cur_x;
        std::int32_t step;  // W_A + gap
    };
    const Case cases[] = {
        {68, 4} /* -10 / 3 = -3 */, {67, 4} /* -11 / 3 = -3 */, {66, 3} /* -12 / 3 = -4 */,
        {70, 5} /* -8 / 3 = -2 */,  {78, 7} /* 0 */,            {80, 7} /* 2 / 3 = 0 */,
    };
    for (const Case& c : cases) {
        auto control = control_on_black(240, 120, c.cur_x);
        set_mono_9(control->ocr_font());
        control->code = "ABCD";
        // With margin_left 10 and OCR margins of 10 the right edge is cur_x - 10. For cur_x 68
        // that is 58, and the gap -10 / 3 truncates to -3 where flooring would give -4, so step is
        // 7 - 3 = 4.
        const std::int32_t right = 10 + c.cur_x - 20;
        expect_band(*control, {20, 101, right, 103, {30, 30 + c.step, 30 + 2 * c.step, 30 + 3 * c.step}},
                    "cur_x " + std::to_string(c.cur_x));
    }
}

// The band's arithmetic on the measured H_M, W_A and W_code, with 32-bit wrap-around.
band_layout layout_of(const Ulvetrak& u) {
    // A scratch bitmap measures the text in the control's font without touching the working
    // bitmap.
    TBitmap scratch;
    lcl::TCanvas& canvas = scratch.Canvas();
    canvas.Font.Assign(u.ocr_font());
    // Measured sizes and every sum below are held in 64 bits, so no step overflows before wrap
    // reduces it.
    const std::int64_t line = canvas.TextHeight("M"), cell = canvas.TextWidth("A"), code = canvas.TextWidth(u.code);
    // Keeps the low 32 bits and reads them as signed: INT_MAX + INT_MAX = 2^32 - 2 becomes -2.
    const auto wrap = [](std::int64_t v) { return std::int32_t(std::uint32_t(std::uint64_t(v))); };
    band_layout band;
    band.left = wrap(std::int64_t(u.margin_left) + u.ocr_margin_left);
    // top goes negative when the bitmap is shorter than its OCR margins plus the line, and the
    // band then covers the whole height.
    band.top = wrap(std::int64_t(u.work_bitmap->Height()) - u.ocr_margin_top - u.ocr_margin_bottom - line);
    band.right = wrap(std::int64_t(u.margin_left) + u.cur_x - u.ocr_margin_right - u.ocr_margin_left);
    band.y = wrap(std::int64_t(band.top) + u.ocr_margin_top);
    // Counts characters, not bytes, so a multi-byte character takes a single cell.
    const std::int64_t n = std::int64_t(lcl::utf8_length(u.code));
    // The numerator is wrapped to 32 bits before the division, so the quotient is taken of the
    // wrapped value.
    const std::int32_t numerator =
        wrap(std::int64_t(band.right) - band.left - u.ocr_margin_left - u.ocr_margin_right - code);
    // With fewer than two characters there is no gap to share out and no division by zero; a
    // single character stands at left + ocr_margin_left.
    const std::int32_t gap = n >= 2 ? wrap(numerator / (n - 1)) : 0;
    const std::int32_t step = wrap(cell + gap);
    // i * step is formed in 64 bits, and only the final position is wrapped.
    for (std::int64_t i = 0; i < n; ++i) band.xs.push_back(wrap(std::int64_t(band.left) + u.ocr_margin_left + i * step));
    return band;
}

TEST(TextBand, FollowsItsArithmeticForEveryLayout) {
    struct Case {
        const char* name;
        int width, height;
        std::int32_t margin_left, cur_x;
        std::int32_t ocr_left, ocr_right, ocr_top, ocr_bottom;
        std::string code;
    };
    const Case cases[] = {
        {"four characters", 240, 120, 10, 210, 10, 10, 2, 2, "ABCD"},
        {"one character stands at the first position", 240, 120, 10, 210, 10, 10, 2, 2, "X"},
        {"empty code still whitens the band", 240, 120, 10, 210, 10, 10, 2, 2, ""},
        {"text wider than the band overlaps", 240, 120, 10, 120, 10, 10, 2, 2, "ULVETRAK ULVETRAK ULVETRAK"},
        {"right <= left: no band, text from left + ocr_margin_left", 240, 120, 10, 10, 10, 10, 2, 2, "ULVETRAK"},
        {"top < 0: the band covers the whole height", 240, 9, 10, 210, 10, 10, 2, 2, "ULVETRAK"},
        {"uneven margins", 240, 80, 5, 190, 3, 17, 4, 1, "4901234567894"},
        {"negative margins", 240, 80, -20, 200, -5, -7, -3, -2, "ULVETRAK"},
        {"a multi-byte character is one character", 240, 120, 10, 210, 10, 10, 2, 2,
         "\xC3\xA4\xC3\xB6\xC3\xBC\xE2\x82\xAC"},
        {"bad bytes are characters of their own", 240, 120, 10, 210, 10, 10, 2, 2, "A\xFF" "B\xE2\x82"},
        {"nul bytes are characters", 240, 120, 10, 210, 10, 10, 2, 2, std::string("A\0B\0", 4)},
        {"a 1 MiB code", 240, 120, 10, 210, 10, 10, 2, 2, std::string(1 << 20, 'W')},
        {"a 1 MiB code of three-byte characters", 240, 120, 10, 210, 10, 10, 2, 2,
         [] {
             std::string s;
             while (s.size() < (1 << 20)) s += "\xE2\x82\xAC";
             return s;
         }()},
        {"largest margins wrap around", 240, 120, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, "ULVETRAK"},
        {"smallest margins wrap around", 240, 120, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, "ULVETRAK"},
        {"a margin wraps the band back into view", 240, 120, INT_MAX - 5, 10, 10, 10, 2, 2, "ULVETRAK"},
        {"mixed extremes", 240, 120, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MAX, "ABC"},
    };
    for (const Case& c : cases) {
        auto control = control_on_black(c.width, c.height, c.cur_x);
        control->margin_left = c.margin_left;
        control->ocr_margin_left = c.ocr_left;
        control->ocr_margin_right = c.ocr_right;
        control->ocr_margin_top = c.ocr_top;
        control->ocr_margin_bottom = c.ocr_bottom;
        control->code = c.code;
        // Each case is checked against layout_of's arithmetic rather than against fixed numbers.
        expect_band(*control, layout_of(*control), c.name);
    }
}

TEST(TextBand, WhitensBarsOnlyInsideTheBandAndPrintsOnlyThere) {
    // 100 dark modules of 2 columns: bars at 10 <= x < 210, 2 <= y < 116. Band: 20 <= x < 200.
    auto control = std::make_unique<Ulvetrak>(nullptr);
    control->work_bitmap = filled(240, 120, lcl::clWhite);
    // The bars are painted before the band, so the band has to whiten the bars beneath it.
    control->paint_modules(std::string(100, '1'));
    control->ocr_font().Color = red;
    control->draw_text_band();
    lcl::TCanvas& canvas = control->work_bitmap->Canvas();
    // Mirrors band.top with top and bottom OCR margins of 2 each, measured with the canvas font as
    // draw_text_band left it.
    const int top = 120 - 4 - canvas.TextHeight("M");
    int ink = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 240; ++x) {
            const lcl::TColor c = control->work_bitmap->pixel(x, y);
            const bool bar = x >= 10 && x < 210 && y >= 2 && y < 116;
            if (x >= 20 && x < 200 && y >= top) {
                // White, red and any blend of the two all have a red channel of 255, so this
                // accepts the ink and its edges but rejects any black bar left in the band.
                ASSERT_EQ(lcl::Red(c), 255) << "only white and red ink in the band: " << x << "," << y;
                ink += c != lcl::clWhite;
            } else {
                ASSERT_EQ(c, bar ? lcl::clBlack : lcl::clWhite) << x << "," << y;
            }
        }
    // More than 40 inked pixels shows that text was actually printed, not just a white band.
    EXPECT_GT(ink, 40);
}

// Whether the drawing holds bars only: every column of one colour from margin_top to bar_bottom, white below.
bool bars_only(const Ulvetrak& control) {
    const TBitmap& drawing = *control.work_bitmap;
    // Where the bars end when no band is drawn: the height less the top and bottom margins.
    const int bar_bottom = drawing.Height() - control.margin_top - control.margin_bottom;
    for (int x = 0; x < drawing.Width(); ++x) {
        for (int y = control.margin_top; y < bar_bottom; ++y)
            if (drawing.pixel(x, y) != drawing.pixel(x, control.margin_top)) return false;
        for (int y = bar_bottom; y < drawing.Height(); ++y)
            if (drawing.pixel(x, y) != lcl::clWhite) return false;
    }
    return true;
}

TEST(TextBand, IsNotDrawnWithoutDisplayOcr) {
    // With display_ocr false the canvas font keeps what it had and the bars keep their full height.
    struct Case {
        bool display_ocr;
        std::string canvas_font;
    };
    // With display_ocr true the canvas ends up carrying the OCR font's name, showing the band was
    // drawn; with it false the sentinel name stays.
    const Case cases[] = {{false, "sentinel"}, {true, "DejaVu Serif"}};
    for (const Case& c : cases) {
        Ulvetrak control(nullptr);
        control.SetBounds(0, 0, 240, 120);
        control.ocr_font().Name = "DejaVu Serif";
        control.display_ocr = c.display_ocr;
        control.work_bitmap->Canvas().Font.Name = "sentinel";
        control.draw_barcode();
        EXPECT_EQ(control.work_bitmap->Canvas().Font.Name, c.canvas_font);
        EXPECT_EQ(bars_only(control), !c.display_ocr);
    }
}

TEST(TextBand, PrintsInTheControlsOneOcrFont) {
    Ulvetrak control(nullptr);
    lcl::TFont* const font = &control.ocr_font();
    EXPECT_EQ(font->Size, 9);
    lcl::TFont bold;
    bold.Style = 1 << lcl::fsBold;
    bold.Size = 14;
    // set_ocr_font copies into the control's own font object, so the pointer taken above must stay
    // valid and unchanged.
    control.set_ocr_font(bold);
    bold.Size = 30;  // a copy was taken: later changes to the source stay out
    control.draw_barcode();
    EXPECT_EQ(&control.ocr_font(), font);
    EXPECT_EQ(control.work_bitmap->Canvas().Font.Size, 14);
    EXPECT_EQ(control.work_bitmap->Canvas().Font.Style, 1 << lcl::fsBold);
    // Changes made through ocr_font() reach the next draw, because the control prints in that same
    // object.
    control.ocr_font().Size = 20;
    control.draw_barcode();
    EXPECT_EQ(&control.ocr_font(), font);
    EXPECT_EQ(control.work_bitmap->Canvas().Font.Size, 20);
}

}  // namespace
