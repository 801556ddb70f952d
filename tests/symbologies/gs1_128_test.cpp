// GS1-128 read by real decoders at every turn: ZXing reports the symbology
// identifier ]C1 and the data with a group separator (0x1D) where a
// variable-length AI ends before another; zbar reads the same data. The
// symbol takes the fewest symbols, and its text shows the AIs in parentheses.
#include "control/ulvetraku.h"
#include "symbologies/gs1_128.h"
#include "tests/support/decoders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using ulvetraku::Ulvetrak;

std::unique_ptr<lcl::TBitmap> gs1_128_rendered(const std::string& code, ulvetraku::deg_kind turn) {
    Ulvetrak control(nullptr);
    control.kind = ulvetraku::ul_gs1_128;
    control.code = code;
    control.display_ocr = false;
    control.rotate = turn;
    control.draw_barcode();
    const int length = control.cur_x + control.margin_right;
    const bool sideways = turn == ulvetraku::deg90 || turn == ulvetraku::deg270;
    control.SetBounds(0, 0, sideways ? 60 : length, sideways ? length : 60);
    control.draw_barcode();
    return test_support::with_border(control.Picture().Bitmap(), 20);
}

struct decoding_case {
    std::string code;
    std::string data;  // what a scanner transmits after ]C1
};

const decoding_case decoding_cases[] = {
    {"(01)09506000134352(17)271231(10)ABC123", "0109506000134352" "17271231" "10ABC123"},
    {"(01)09506000134352(10)ABC123(17)271231", "0109506000134352" "10ABC123\x1d" "17271231"},
    {"[00]106141411234567897[400]PO-7(B)[403]X", "00106141411234567897" "400PO-7(B)\x1d" "403X"},
    {"(01)09506000134352(21)12345(10)6789", "0109506000134352" "2112345\x1d" "106789"},
    {"(415)9521234543213(8020)abc%&/xyz(3902)1234", "4159521234543213" "8020abc%&/xyz\x1d" "39021234"},
};

TEST(Gs1128Decoding, DecodersReadTheDataWithSeparatorsAtEveryTurn) {
    for (const decoding_case& c : decoding_cases)
        for (const auto turn : {ulvetraku::deg0, ulvetraku::deg90, ulvetraku::deg180, ulvetraku::deg270}) {
            SCOPED_TRACE(c.code + " turned " + std::to_string(int(turn)));
            const auto picture = gs1_128_rendered(c.code, turn);
            EXPECT_EQ(test_support::zxing_read(*picture, "Code128"), c.data);
            EXPECT_EQ(test_support::zxing_identifier(*picture, "Code128"), "]C1");
            EXPECT_EQ(test_support::zbar_read(*picture, "code128"), c.data);
        }
}

struct length_case {
    std::string code;
    std::size_t data_symbols;  // FNC1s, code changes and data, the fewest that hold the code
};

// Digits in code set C pairs, FNC1 placed in any code set, a change to B for letters only where it pays.
const length_case length_cases[] = {
    {"(01)09506000134352", 1 + 8},                       // start C, FNC1, 8 pairs
    {"(10)12(21)34", 1 + 2 + 1 + 2},                     // FNC1 10 12 FNC1 21 34
    {"(10)ABC", 1 + 1 + 1 + 3},                          // FNC1 10 B A B C (or all in B)
    {"(10)1A(21)2", 1 + 4 + 1 + 3},                      // all in B: FNC1 1 0 1 A FNC1 2 1 2
    {"(01)09506000134352(10)A1B2C3D4", 1 + 8 + 1 + 1 + 8},  // then code B for the rest
};

TEST(Gs1128Symbol, TakesTheFewestSymbols) {
    for (const length_case& c : length_cases) {
        SCOPED_TRACE(c.code);
        const std::string pattern = ulvetraku::encoders::encode_gs1_128(c.code, {});
        ASSERT_GE(pattern.size(), 35u);
        EXPECT_EQ((pattern.size() - 13) / 11 - 2, c.data_symbols);
    }
}

TEST(Gs1128Symbol, NoSymbolForTextThatIsNoElementString) {
    for (const std::string code : {"", "0109506000134352", "(01", "(1)2", "(10)A)B"})
        EXPECT_EQ(ulvetraku::encoders::encode_gs1_128(code, {}), "") << code;
}

TEST(Gs1128Text, ShowsTheAisInParentheses) {
    Ulvetrak control(nullptr);
    control.kind = ulvetraku::ul_gs1_128;
    control.code = "[01]09506000134352[10]A(B)";
    EXPECT_EQ(control.human_readable_text(), "(01)09506000134352(10)A(B)");
    control.code = "(01)09506000134352(10)A\\(B\\)";
    EXPECT_EQ(control.human_readable_text(), "(01)09506000134352(10)A(B)");
    control.code = "not GS1";
    EXPECT_EQ(control.human_readable_text(), "not GS1");
    control.kind = ulvetraku::ul_code128;
    control.code = "[01]1";
    EXPECT_EQ(control.human_readable_text(), "[01]1");
}

}  // namespace
