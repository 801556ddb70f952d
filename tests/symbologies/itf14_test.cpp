// ITF-14 read by real decoders with each kind of bearer bars at every turn,
// the bearers drawn where they belong (over the symbol and its quiet zones,
// at least 2 modules thick, the frame's inner edge 10 modules from the first
// bar), and its code check: the check digit added or checked.
#include "control/ulvetraku.h"
#include "symbologies/symbology.h"
#include "tests/support/decoders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using ulvetraku::bearer_kind;
using ulvetraku::Ulvetrak;

std::unique_ptr<Ulvetrak> itf14_control(const std::string& code, bearer_kind bearer, ulvetraku::deg_kind turn) {
    auto control = std::make_unique<Ulvetrak>(nullptr);
    control->kind = ulvetraku::ul_itf14;
    control->code = code;
    control->bearer = bearer;
    control->rotate = turn;
    control->draw_barcode();
    const int length = control->cur_x + control->margin_right;
    const bool sideways = turn == ulvetraku::deg90 || turn == ulvetraku::deg270;
    control->SetBounds(0, 0, sideways ? 100 : length, sideways ? length : 100);
    control->draw_barcode();
    return control;
}

TEST(Itf14Decoding, DecodersReadFourteenDigitsWithEveryBearerAtEveryTurn) {
    for (const bearer_kind bearer : {bearer_kind::frame, bearer_kind::bars, bearer_kind::none})
        for (const auto turn : {ulvetraku::deg0, ulvetraku::deg90, ulvetraku::deg180, ulvetraku::deg270}) {
            SCOPED_TRACE("bearer " + std::to_string(int(bearer)) + " turn " + std::to_string(int(turn)));
            const auto control = itf14_control("1540014128876", bearer, turn);
            const auto picture = test_support::with_border(control->Picture().Bitmap(), 20);
            EXPECT_EQ(test_support::zxing_read(*picture, "ITF"), "15400141288763");
            EXPECT_EQ(test_support::zbar_read(*picture, "i25"), "15400141288763");
        }
}

bool dark(const lcl::TBitmap& b, int x, int y) { return b.pixel(x, y) == lcl::clBlack; }

// With the defaults (base_size 2, bearer_width 5, margins 10 and 2): the frame
// runs from margin_left to the symbol's end, 10 pixels thick, from margin_top
// down to the text band; the first bar stands 10 modules inside it.
TEST(Itf14Bearers, FrameAndBarsStandOverTheSymbolAndItsQuietZones) {
    for (const bearer_kind bearer : {bearer_kind::frame, bearer_kind::bars}) {
        const auto control = itf14_control("1540014128876", bearer, ulvetraku::deg0);
        const lcl::TBitmap& b = control->Picture().Bitmap();
        const int left = control->margin_left, right = control->cur_x, top = control->margin_top;
        const int thickness = 5 * control->base_size, quiet = 10 * control->base_size;
        int bottom = top;
        while (dark(b, left + thickness + 1, bottom)) ++bottom;  // the bottom of the top bar...
        EXPECT_EQ(bottom, top + thickness);
        for (const int x : {left, left + thickness + quiet / 2, right - 1}) {
            EXPECT_TRUE(dark(b, x, top)) << x;
            EXPECT_TRUE(dark(b, x, top + thickness - 1)) << x;
        }
        EXPECT_FALSE(dark(b, left - 1, top));
        EXPECT_FALSE(dark(b, right, top));
        const int first_bar = left + (bearer == bearer_kind::frame ? thickness : 0) + quiet;
        const int middle = (top + b.Height()) / 4 + thickness;
        EXPECT_TRUE(dark(b, first_bar, middle));
        EXPECT_FALSE(dark(b, first_bar - 1, middle));
        EXPECT_EQ(dark(b, left, middle), bearer == bearer_kind::frame);
        EXPECT_EQ(dark(b, right - 1, middle), bearer == bearer_kind::frame);
        EXPECT_FALSE(dark(b, left + thickness, middle));
    }
}

TEST(Itf14Bearers, NoneLeavesTheQuietZonesLight) {
    const auto control = itf14_control("1540014128876", bearer_kind::none, ulvetraku::deg0);
    const lcl::TBitmap& b = control->Picture().Bitmap();
    const int first_bar = control->margin_left + 10 * control->base_size;
    for (int x = 0; x < first_bar; ++x) EXPECT_FALSE(dark(b, x, control->margin_top)) << x;
    EXPECT_TRUE(dark(b, first_bar, control->margin_top));
}

struct check_case {
    std::string code;
    std::string scanned;   // what the check expects a scanner to read
    std::string findings;  // one a line
};

const check_case check_cases[] = {
    {"1540014128876", "15400141288763", ""},
    {"15400141288763", "15400141288763", ""},
    {"15400141288760", "15400141288760", "ITF-14: check digit '0' at position 14; the code's check digit is '3'\n"},
    {"154001412887", "", "ITF-14: the code has 12 characters; give 13 digits (the check digit is added) or 14\n"},
    {"154001412887A", "", "ITF-14: character 'A' at position 13 is not a digit; ITF-14 holds digits only\n"},
    {"", "", "ITF-14: the code is empty; give 13 digits (the check digit is added) or 14\n"},
};

TEST(Itf14Check, CheckDigitAddedOrChecked) {
    const ulvetraku::symbology& row = ulvetraku::symbologies[ulvetraku::ul_itf14];
    for (const check_case& c : check_cases) {
        SCOPED_TRACE(c.code);
        std::vector<ulvetraku::finding> findings;
        ulvetraku::code_report report{row.name, findings};
        EXPECT_EQ(row.check_code(c.code, {}, report), c.scanned);
        std::string text;
        for (const auto& f : findings) text += f.message + "\n";
        EXPECT_EQ(text, c.findings);
    }
}

}  // namespace
