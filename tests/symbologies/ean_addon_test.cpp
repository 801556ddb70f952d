// EAN/UPC add-ons: their modules, our reader, where the control draws their
// bars and digits, and real decoders (zbarimg with EAN-2 and EAN-5 enabled,
// zxing-cpp reading add-ons) reading the symbol and its add-on at every turn.
#include "control/rendering.h"
#include "symbologies/ean_addon.h"
#include "symbologies/symbol_readers.h"
#include "tests/support/decoders.h"

#include <gtest/gtest.h>

namespace {

using ulvetraku::Ulvetrak;

TEST(EanAddon, DigitsTakeTheNumberSetsTheirParitiesGive) {
    struct Case {
        std::string digits;
        std::string modules;
    };
    const Case cases[] = {
        // 12 is 0 modulo 4: sets A and A.
        {"12", "1011" "0011001" "01" "0010011"},
        // 13 is 1 modulo 4: sets A and B.
        {"13", "1011" "0011001" "01" "0100001"},
        // A non-digit is read as 0: 10 is 2 modulo 4, sets B and A.
        {"1x", "1011" "0110011" "01" "0001101"},
        // 51234: 3 x (5 + 2 + 4) + 9 x (1 + 3) = 69, check value 9: sets A A B A B.
        {"51234", "1011" "0110001" "01" "0011001" "01" "0011011" "01" "0111101" "01" "0011101"},
        // Any other length draws no add-on.
        {"123", ""},
        {"1", ""},
        {"123456", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ulvetraku::encoders::encode_ean_addon(c.digits), c.modules) << c.digits;
}

TEST(EanAddon, OurReaderReadsEveryTwoDigitValueAndFiveDigitChecks) {
    std::vector<std::string> addons;
    for (int value = 0; value < 100; ++value) addons.push_back(std::string(1, char('0' + value / 10)) + char('0' + value % 10));
    for (const char* five : {"00000", "51234", "90000", "12345", "99999", "24680", "13579"}) addons.push_back(five);
    for (const std::string& addon : addons) {
        const auto reading = ulvetraku::readers::read_ean_addon(ulvetraku::encoders::encode_ean_addon(addon));
        EXPECT_TRUE(reading.found && reading.check_holds) << addon;
        EXPECT_EQ(reading.text, addon);
    }
    // Another parity for the last digit: the check no longer holds.
    std::string pattern = ulvetraku::encoders::encode_ean_addon("51234");
    pattern.replace(pattern.size() - 7, 7, "0100111");  // 4 in set A instead of B
    EXPECT_FALSE(ulvetraku::readers::read_ean_addon(pattern).check_holds);
}

struct kind_case {
    ulvetraku::bar_kind kind;
    std::string code, zbar_name, zxing_format, main_reading;
    int gap;  // the default gap in modules
};

const kind_case kinds[] = {
    {ulvetraku::ul_jan13, "978123456789", "ean13", "EAN-13", "9781234567897", 9},
    {ulvetraku::ul_upc_a, "01234567890", "upca", "UPC-A", "012345678905", 9},
    {ulvetraku::ul_jan8, "1234567", "ean8", "EAN-8", "12345670", 7},
    {ulvetraku::ul_upc_e, "0123456", "upce", "UPC-E", "01234565", 7},
};

// The control draws the gap, then the add-on's bars from below their digits
// down to the main symbol's bars' bottom; the text band stays under the main symbol.
TEST(EanAddon, BarsFollowTheGapAndStartBelowTheirDigits) {
    for (const kind_case& k : kinds)
        for (const int gap : {0, 7, 12}) {
            SCOPED_TRACE(k.code + ", gap " + std::to_string(gap));
            Ulvetrak control(nullptr);
            control.kind = k.kind;
            control.code = k.code;
            control.addon = "51234";
            control.addon_gap = gap;
            control.base_size = 2;
            const lcl::TBitmap& picture = ulvetraku::render_symbol(control, 100);
            const int modules = gap == 0 ? k.gap : gap;
            EXPECT_EQ(control.addon_columns, (modules + 47) * 2);
            EXPECT_EQ(control.symbol_end(), control.cur_x);
            const int main_end = control.main_symbol_end(), addon_left = main_end + modules * 2;
            const int below_text = control.addon_bars_top();
            EXPECT_GT(below_text, control.margin_top + 12);  // a line of the default font and more
            for (int x = main_end; x < addon_left; ++x) EXPECT_EQ(picture.pixel(x, 60), lcl::clWhite) << x;
            EXPECT_EQ(picture.pixel(addon_left, below_text - 1), lcl::clWhite);
            EXPECT_EQ(picture.pixel(addon_left, below_text), lcl::clBlack);
            EXPECT_EQ(picture.pixel(addon_left, 100 - control.margin_top - control.margin_bottom - 1), lcl::clBlack);
        }
}

// zbar reports the add-on as a symbol of its own; zxing-cpp appends it to the main symbol's digits after a space.
TEST(EanAddon, DecodersReadTheSymbolAndItsAddonAtEveryTurnInBothLayouts) {
    for (const kind_case& k : kinds)
        for (const std::string addon : {"12", "51234"})
            for (const auto layout : {ulvetraku::ocr_layout_kind::band, ulvetraku::ocr_layout_kind::retail})
                for (const auto turn : {ulvetraku::deg0, ulvetraku::deg90, ulvetraku::deg180, ulvetraku::deg270}) {
                    SCOPED_TRACE(k.code + "+" + addon + (layout == ulvetraku::ocr_layout_kind::retail ? " retail" : "") +
                                 ", turn " + std::to_string(90 * turn));
                    Ulvetrak control(nullptr);
                    control.kind = k.kind;
                    control.code = k.code;
                    control.addon = addon;
                    control.ocr_layout = layout;
                    control.rotate = turn;
                    const auto bitmap = test_support::with_border(ulvetraku::render_symbol(control, 120), 40);
                    const std::string zbar =
                        test_support::zbar_read_each(*bitmap, {"ean13", k.zbar_name, "ean2", "ean5"});
                    EXPECT_NE(zbar.find(k.main_reading), std::string::npos) << zbar;
                    EXPECT_NE(zbar.find(addon), std::string::npos) << zbar;
                    EXPECT_EQ(test_support::zxing_read_with_addons(*bitmap, k.zxing_format), k.main_reading + " " + addon);
                }
}

}  // namespace
