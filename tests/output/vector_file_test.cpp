/*
 * Checks the vector pictures of each symbology against the control's own bitmap by rasterising
 * them with real renderers and, where ZXing knows the symbology, by decoding them. Every test
 * builds a fresh control through set_up, which draws once to learn the symbol's length and then
 * sizes the control to it. Each test then compares the rasteriser's pixels with
 * control.Picture().Bitmap(). Exact comparisons use rsvg, pdftocairo and Ghostscript; pdftoppm is
 * only decoded.
 */
#include "output/vector_file.h"
#include "output/pdf_document.h"
#include "tests/output/renderers.h"
#include "tests/support/decoders.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace ulvetrak_output {
namespace {

using ulvetraku::Ulvetrak;
using namespace ulvetrak_output::test;

// One symbology with its input and expected reading; an empty zxing_format means the symbol is
// never decoded.
struct Case {
    ulvetraku::bar_kind kind;
    const char* code;
    const char* zxing_format;
    const char* read;  // what ZXing reads, check characters included where it reports them
};

const Case cases[] = {
    {ulvetraku::ul_jan13, "490123456789", "EAN-13", "4901234567894"},
    {ulvetraku::ul_jan8, "4901234", "EAN-8", "49012347"},
    {ulvetraku::ul_upc_a, "01234567890", "UPC-A", "012345678905"},
    {ulvetraku::ul_upc_e, "0123456", "UPC-E", "01234565"},
    {ulvetraku::ul_code39, "AB-12", "Code39", "AB-12H"},
    {ulvetraku::ul_2of5std, "123456", "", ""},  // no decoder here reads Standard 2 of 5: its bars are compared
    {ulvetraku::ul_2of5itf, "123456", "ITF", "123456"},
    {ulvetraku::ul_codabar, "1234", "Codabar", "1234"},
    {ulvetraku::ul_code128, "Ab12", "Code128", "Ab12"},
};

// A control sized to its symbol with quiet zones, 72 dpi so that a pixel is a point.
void set_up(Ulvetrak& control, const Case& c, ulvetraku::deg_kind turn, bool text) {
    control.kind = c.kind;
    control.code = c.code;
    control.rotate = turn;
    control.display_ocr = text;
    control.code_set = 'B';
    control.margin_left = control.margin_right = 24;
    // Drawing first leaves cur_x at the end of the symbol, so the length along the bars is that
    // end plus the right margin; across them the control is always 70 pixels, and a quarter turn
    // swaps the two.
    control.draw_barcode();
    const int along = control.cur_x + control.margin_right;
    const bool sideways = turn == ulvetraku::deg90 || turn == ulvetraku::deg270;
    control.SetBounds(0, 0, sideways ? 70 : along, sideways ? along : 70);
}

TEST(VectorFile, RenderersDrawThePicturesBarsPixelForPixelAtEveryTurn) {
    for (const Case& c : cases) {
        for (const auto turn : {ulvetraku::deg0, ulvetraku::deg90, ulvetraku::deg180, ulvetraku::deg270}) {
            Ulvetrak control(nullptr);
            set_up(control, c, turn, false);
            // pdftoppm is left out here because an exact pixel match would fail at its widened
            // fill edges.
            for (const renderer& r : {rsvg, pdftocairo, ghostscript}) {
                const auto drawn = rasterised(vector_picture(control, r.format, 72), r, 72);
                const lcl::TBitmap& picture = control.Picture().Bitmap();
                SCOPED_TRACE(std::string(c.code) + " turn " + std::to_string(turn) + " " + r.name);
                ASSERT_EQ(drawn->Width(), picture.Width());
                ASSERT_EQ(drawn->Height(), picture.Height());
                int differing = 0;
                for (int y = 0; y < picture.Height(); ++y)
                    for (int x = 0; x < picture.Width(); ++x)
                        differing += (drawn->pixel(x, y) & 0xFFFFFF) != picture.pixel(x, y);
                EXPECT_EQ(differing, 0);
            }
        }
    }
}

TEST(VectorFile, PagesOfFractionalPointsKeepThePicturesBarPixels) {
    // At 300 dpi a pixel is 0.24 points: the pages are not whole points wide,
    // and cairo keeps coordinates in 1/256 points, so an edge may lie a
    // hundredth of a pixel off and its pixels a grey level or two lighter or
    // darker: the same pixels are dark.
    for (const auto turn : {ulvetraku::deg0, ulvetraku::deg90}) {
        Ulvetrak control(nullptr);
        set_up(control, cases[0], turn, false);
        for (const renderer& r : {rsvg, pdftocairo, ghostscript}) {
            // The page is the picture's pixel size times 72/300 points; for example, 113 pixels
            // give 27.12 points.
            const auto drawn = rasterised(vector_picture(control, r.format, 300), r, 300);
            const lcl::TBitmap& picture = control.Picture().Bitmap();
            SCOPED_TRACE(std::string(r.name) + " turn " + std::to_string(turn));
            ASSERT_EQ(drawn->Width(), picture.Width());
            ASSERT_EQ(drawn->Height(), picture.Height());
            int differing = 0;
            for (int y = 0; y < picture.Height(); ++y)
                for (int x = 0; x < picture.Width(); ++x)
                    differing += (lcl::Red(drawn->pixel(x, y)) < 128) != (lcl::Red(picture.pixel(x, y)) < 128);
            EXPECT_EQ(differing, 0);
        }
    }
}

TEST(VectorFile, DecodersReadEverySymbolWithItsTextAtEveryTurn) {
    int k = 0;
    for (const Case& c : cases) {
        for (const auto turn : {ulvetraku::deg0, ulvetraku::deg90, ulvetraku::deg180, ulvetraku::deg270}) {
            Ulvetrak control(nullptr);
            set_up(control, c, turn, true);
            // The three renderers take turns across all runs: with nine cases and four turns, each
            // renderer serves twelve runs, and the first case's four turns go to rsvg, pdftoppm,
            // Ghostscript and then rsvg again.
            const renderer& r = *std::array{&rsvg, &pdftoppm, &ghostscript}[std::size_t(k++) % 3];  // each in turn
            const auto drawn = rasterised(vector_picture(control, r.format, 72), r, 72);
            SCOPED_TRACE(std::string(c.code) + " turn " + std::to_string(turn) + " " + r.name);
            // Standard 2 of 5 has an empty format, so it is checked only by the bar comparison
            // below.
            if (*c.zxing_format) {
                EXPECT_EQ(test_support::zxing_read(*drawn, c.zxing_format), c.read);
            }
            // pdftoppm runs are decoded but skip the exact comparison, for the same edge widening
            // as above.
            if (&r == &pdftoppm) continue;
            // Above the text the bars are the picture's.
            const lcl::TBitmap& picture = control.Picture().Bitmap();
            for (int y = 0; y < picture.Height(); ++y)
                for (int x = 0; x < picture.Width(); ++x) {
                    // The 40-pixel band on the side away from the text: the top rows at no turn,
                    // the bottom rows at a half turn, the right columns at a quarter turn and the
                    // left columns at three quarters.
                    const bool above_text = turn == ulvetraku::deg0     ? y < 40
                                            : turn == ulvetraku::deg180 ? y >= picture.Height() - 40
                                            : turn == ulvetraku::deg90  ? x >= picture.Width() - 40
                                                                        : x < 40;
                    if (above_text) {
                        // An ASSERT returns from the test body, so the first differing pixel ends
                        // the whole test, remaining cases included.
                        ASSERT_EQ(drawn->pixel(x, y) & 0xFFFFFF, picture.pixel(x, y)) << x << "," << y;
                    }
                }
        }
    }
}

}  // namespace
}  // namespace ulvetrak_output
