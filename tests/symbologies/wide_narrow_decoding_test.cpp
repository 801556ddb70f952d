// Real decoders (zbarimg, ZXingReader) read the wide/narrow symbols the control
// renders; Standard 2 of 5, which neither knows, is measured pixel by pixel.
#include "control/ulvetraku.h"
#include "tests/support/decoders.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ulvetraku::Ulvetrak;
using test_support::with_border;
using test_support::zbar_read;
using test_support::zxing_read;

constexpr int across = 100;
constexpr int quiet_zone = 40;

struct geometry {
    std::int32_t base_size;
    std::int32_t nw_ratio;
    ulvetraku::deg_kind rotate;
};

// Narrow widths of 1 and 2 pixels, ratios 2 and 3, upright and turned a quarter.
const geometry geometries[] = {
    {1, 2, ulvetraku::deg0}, {1, 3, ulvetraku::deg0}, {2, 2, ulvetraku::deg0}, {2, 3, ulvetraku::deg0},
    {1, 2, ulvetraku::deg90}, {1, 3, ulvetraku::deg90}, {2, 2, ulvetraku::deg90}, {2, 3, ulvetraku::deg90},
};

struct symbol {
    ulvetraku::bar_kind kind;
    std::string code;
    bool add_check = true;
    char start = 'a';
    char stop = 'a';
};

void set_up(Ulvetrak& control, const symbol& s, const geometry& g) {
    control.kind = s.kind;
    control.code = s.code;
    control.add_check_degit = s.add_check;
    control.start_char = s.start;
    control.stop_char = s.stop;
    control.base_size = g.base_size;
    control.nw_ratio = g.nw_ratio;
    control.rotate = g.rotate;
}

// The control's picture, sized to the symbol plus its margins, framed by a quiet zone.
std::unique_ptr<lcl::TBitmap> rendered(const symbol& s, const geometry& g) {
    Ulvetrak control(nullptr);
    set_up(control, s, g);
    control.draw_barcode();
    const int along = control.cur_x + control.margin_right;
    if (g.rotate == ulvetraku::deg90)
        control.SetBounds(0, 0, across, along);
    else
        control.SetBounds(0, 0, along, across);
    return with_border(control.Picture().Bitmap(), quiet_zone);
}

std::string describe(const geometry& g) {
    return "base size " + std::to_string(g.base_size) + ", ratio " + std::to_string(g.nw_ratio) + ", turn " +
           std::to_string(90 * int(g.rotate));
}

// Both decoders report the check character as part of the text, and neither
// applies the full-ASCII pairs ("+A" and the like) unless asked to.
TEST(WideNarrowDecoding, Code39IsReadWithAndWithoutItsCheckCharacter) {
    struct Case {
        std::string code;
        bool add_check;
        std::string read;
    };
    const Case cases[] = {
        {"ABC", true, "ABCX"},
        {"ABC", false, "ABC"},
        {"CODE-39", true, "CODE-39P"},
        {"HELLO WORLD.", false, "HELLO WORLD."},
        {"A+B%$/C", false, "A+B%$/C"},
        {"Ab-1", true, "A-14"},  // the lower-case letter is skipped
        {"0123456789", true, "01234567892"},
    };
    for (const Case& c : cases)
        for (const geometry& g : geometries) {
            SCOPED_TRACE(c.code + (c.add_check ? " with check, " : " without check, ") + describe(g));
            const auto bitmap = rendered({ulvetraku::ul_code39, c.code, c.add_check}, g);
            EXPECT_EQ(zbar_read(*bitmap, "code39"), c.read);
            EXPECT_EQ(zxing_read(*bitmap, "Code39"), c.read);
        }
}

// An odd count of digits is read with the leading zero the encoder adds.
// ZXing reads Interleaved 2 of 5 of 6 digits or more only, zbar shorter ones
// once its minimum length is lifted.
TEST(WideNarrowDecoding, Interleaved2of5IsReadDigitForDigit) {
    struct Case {
        std::string code;
        std::string read;
    };
    const Case cases[] = {
        {"123456", "123456"},   {"12345678", "12345678"},     {"12345", "012345"},
        {"1234567", "01234567"}, {"9081726354", "9081726354"}, {"12", "12"},
        {"7", "07"},            {"12A4", "1204"},
    };
    for (const Case& c : cases)
        for (const geometry& g : geometries) {
            SCOPED_TRACE(c.code + ", " + describe(g));
            const auto bitmap = rendered({ulvetraku::ul_2of5itf, c.code}, g);
            EXPECT_EQ(zbar_read(*bitmap, "i25", "min-length=0"), c.read);
            if (c.read.size() >= 6) {
                EXPECT_EQ(zxing_read(*bitmap, "ITF"), c.read);
            }
        }
}

// zbar reports the start and stop characters, in upper case and under their
// names A to D; ZXing strips them and reads 2 data characters or more only.
// zbar does not read Codabar whose narrow elements are 1 pixel and wide ones
// 2 (ZXing does), so that geometry is left to ZXing.
TEST(WideNarrowDecoding, CodabarIsReadBetweenItsStartAndStop) {
    struct Case {
        std::string code;
        char start;
        char stop;
        std::string zbar;
        std::string zxing;
    };
    const Case cases[] = {
        {"123", 'a', 'a', "A123A", "123"},
        {"40156", 'b', 'c', "B40156C", "40156"},
        {"-$:/.+", 'c', 'd', "C-$:/.+D", "-$:/.+"},
        {"31117013206375", 'a', 'b', "A31117013206375B", "31117013206375"},
        {"1", 't', 'e', "A1D", ""},  // the alternative names draw A and D
    };
    for (const Case& c : cases)
        for (const geometry& g : geometries) {
            SCOPED_TRACE(c.code + ", " + describe(g));
            const auto bitmap = rendered({ulvetraku::ul_codabar, c.code, true, c.start, c.stop}, g);
            if (g.base_size != 1 || g.nw_ratio != 2) {
                EXPECT_EQ(zbar_read(*bitmap, "codabar", "min-length=0"), c.zbar);
            }
            if (!c.zxing.empty()) {
                EXPECT_EQ(zxing_read(*bitmap, "Codabar"), c.zxing);
            }
        }
}

// Run lengths across the bars of a picture, from its first dark pixel to its
// last: dark, light, dark, ... Read along the middle row, or the middle column
// of a picture turned a quarter.
std::vector<int> runs_across(const lcl::TBitmap& picture, bool turned) {
    const int length = turned ? picture.Height() : picture.Width();
    const auto is_dark = [&](int i) {
        return turned ? picture.pixel(picture.Width() / 2, i) == lcl::clBlack
                      : picture.pixel(i, picture.Height() / 2) == lcl::clBlack;
    };
    std::vector<int> lengths;
    bool in_dark = false;
    for (int i = 0; i < length; ++i) {
        if (lengths.empty() && !is_dark(i)) continue;
        if (lengths.empty() || is_dark(i) != in_dark) {
            in_dark = is_dark(i);
            lengths.push_back(0);
        }
        ++lengths.back();
    }
    if (!lengths.empty() && !in_dark) lengths.pop_back();
    return lengths;
}

TEST(WideNarrowDecoding, Standard2of5BarsAndSpacesMeasurePixelByPixel) {
    struct Case {
        geometry g;
        std::vector<int> runs;
    };
    // "12": start (wide, wide, narrow), 1 (10001), 2 (01001), stop (wide, narrow, wide);
    // narrow spaces between bars, double ones between characters.
    const Case cases[] = {
        {{2, 3, ulvetraku::deg0}, {6, 2, 6, 2, 2, 4,  6, 2, 2, 2, 2, 2, 2, 2, 6, 4,  2, 2, 6, 2, 2, 2, 2, 2, 6, 4,  6, 2, 2, 2, 6}},
        {{2, 3, ulvetraku::deg90}, {6, 2, 6, 2, 2, 4,  6, 2, 2, 2, 2, 2, 2, 2, 6, 4,  2, 2, 6, 2, 2, 2, 2, 2, 6, 4,  6, 2, 2, 2, 6}},
        {{1, 2, ulvetraku::deg0}, {2, 1, 2, 1, 1, 2,  2, 1, 1, 1, 1, 1, 1, 1, 2, 2,  1, 1, 2, 1, 1, 1, 1, 1, 2, 2,  2, 1, 1, 1, 2}},
        {{1, 2, ulvetraku::deg90}, {2, 1, 2, 1, 1, 2,  2, 1, 1, 1, 1, 1, 1, 1, 2, 2,  1, 1, 2, 1, 1, 1, 1, 1, 2, 2,  2, 1, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.g));
        Ulvetrak control(nullptr);
        set_up(control, {ulvetraku::ul_2of5std, "12"}, c.g);
        control.SetBounds(0, 0, 300, 300);
        control.draw_barcode();
        EXPECT_EQ(runs_across(control.Picture().Bitmap(), c.g.rotate == ulvetraku::deg90), c.runs);
    }
}

}  // namespace
