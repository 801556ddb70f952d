#include "control/drawing.h"
#include "control/quiet_zones.h"
#include "control/ulvetraku.h"
#include "tests/support/decoders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace ulvetraku {
namespace {

struct Case {
    bar_kind kind;
    std::string code, printed;  // printed: every digit, the check digit included
    std::string zbar, zbar_symbology, zxing_format, zxing;
    int modules;
    // Modules of the guards' bars, which reach down between the groups.
    std::vector<int> guard_modules;
};

const Case cases[] = {
    {ul_jan13,
     "490123456789",
     "4901234567894",
     "4901234567894",
     "ean13",
     "EAN-13",
     "4901234567894",
     95,
     {0, 2, 46, 48, 92, 94}},
    {ul_jan8, "4901234", "49012347", "49012347", "ean8", "EAN-8", "49012347", 67, {0, 2, 32, 34, 64, 66}},
    {ul_upc_a,
     "01234567890",
     "012345678905",
     "0012345678905",
     "ean13",
     "UPC-A",
     "012345678905",
     95,
     {0, 2, 46, 48, 92, 94}},
    {ul_upc_e, "0123456", "01234565", "01234565", "upce", "UPC-E", "01234565", 51, {0, 2, 46, 48, 50}},
};

// A control laid out for retail text, at base_size 2 and margins of the quiet zones, its drawing recorded.
class RetailText : public testing::Test {
protected:
    void render(const Case& c, deg_kind turn) {
        control.kind = c.kind;
        control.code = c.code;
        control.ocr_layout = ocr_layout_kind::retail;
        control.rotate = turn;
        apply_quiet_zones(control);
        control.recording = std::make_unique<drawing>();
        const int along = control.margin_left + c.modules * 2 + control.margin_right;
        const bool sideways = turn == deg90 || turn == deg270;
        control.SetBounds(0, 0, sideways ? 90 : along, sideways ? along : 90);
        control.draw_barcode();
        recorded = *control.recording;
    }
    Ulvetrak control{nullptr};
    drawing recorded;
};

TEST_F(RetailText, DecodersReadEverySymbolAtEveryTurn) {
    for (const Case& c : cases) {
        for (const deg_kind turn : {deg0, deg90, deg180, deg270}) {
            render(c, turn);
            const auto framed = test_support::with_border(control.Picture().Bitmap(), 10);
            EXPECT_EQ(test_support::zbar_read(*framed, c.zbar_symbology), c.zbar) << c.code << " turn " << turn;
            EXPECT_EQ(test_support::zxing_read(*framed, c.zxing_format), c.zxing) << c.code << " turn " << turn;
        }
    }
}

TEST_F(RetailText, PrintsTheCheckDigitOutsideAndBetweenTheGuards) {
    for (const Case& c : cases) {
        render(c, deg0);
        std::sort(recorded.texts.begin(), recorded.texts.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        std::string printed;
        for (const drawing_text& t : recorded.texts) printed += t.text;
        EXPECT_EQ(printed, c.printed) << c.code;
        const int symbol_left = control.margin_left, symbol_right = control.cur_x;
        const drawing_text& first = recorded.texts.front();
        const drawing_text& last = recorded.texts.back();
        if (c.kind == ul_jan8) {
            EXPECT_GE(first.x, symbol_left) << c.code;  // every digit under the bars
        } else {
            EXPECT_LE(first.x + first.advance, symbol_left) << c.code;  // the first digit left of the symbol
        }
        if (c.kind == ul_upc_a || c.kind == ul_upc_e) {
            EXPECT_GE(last.x, symbol_right) << c.code;
            EXPECT_LT(last.line_height, recorded.texts[1].line_height) << "smaller outside: " << c.code;
        }
        // Across the middle of the digits, the guards are dark and no digit's cell covers them.
        const lcl::TBitmap& picture = control.Picture().Bitmap();
        const int y = recorded.texts[1].y + recorded.texts[1].line_height / 2;
        for (const int module : c.guard_modules) {
            const int x = symbol_left + module * 2;
            EXPECT_EQ(picture.pixel(x, y), lcl::clBlack) << c.code << " guard module " << module;
            for (const drawing_text& t : recorded.texts) {
                EXPECT_FALSE(x >= t.x && x < t.x + t.advance) << t.text;
            }
        }
    }
}

TEST_F(RetailText, OtherKindsAndCodesWithoutASymbolKeepTheBand) {
    for (const auto& [kind, code] : {std::pair{ul_code128, "ABC"}, {ul_jan13, "49012"}, {ul_upc_e, "2123456"}}) {
        control.kind = kind;
        control.code = code;
        control.recording = std::make_unique<drawing>();
        control.ocr_layout = ocr_layout_kind::band;
        control.draw_barcode();
        const drawing band = *control.recording;
        control.ocr_layout = ocr_layout_kind::retail;
        control.draw_barcode();
        recorded = *control.recording;
        ASSERT_EQ(recorded.texts.size(), band.texts.size()) << code;
        for (std::size_t k = 0; k < band.texts.size(); ++k) EXPECT_EQ(recorded.texts[k].x, band.texts[k].x);
    }
}

}  // namespace
}  // namespace ulvetraku
