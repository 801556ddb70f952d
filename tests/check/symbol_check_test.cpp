// The symbol check: for odd codes of every symbology, the finding that names
// what to change, and the data the check says a scanner reads, which real
// decoders (zbarimg, ZXingReader) read from the rendered symbol as well.
#include "check/symbol_check.h"
#include "symbologies/symbol_readers.h"
#include "tests/support/decoders.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using ulvetraku::Ulvetrak;
using namespace std::string_literals;

struct setup {
    char code_set = 'B';
    bool add_check = true;
    char start = 'a', stop = 'a';
};

struct Case {
    ulvetraku::bar_kind kind;
    std::string code;
    std::string finding;  // part of the first finding's message; empty: none
    std::size_t position;
    std::string scanned;  // what the check says a scanner reads; empty: nothing
    setup with = {};
};

const Case cases[] = {
    // EAN-13
    {ulvetraku::ul_jan13, "490123456789", "", 0, "4901234567894"},
    {ulvetraku::ul_jan13, "4901234567890", "EAN-13: check digit '0' at position 13; the code's check digit is '4'", 13, ""},
    {ulvetraku::ul_jan13, "ABCDEFGHIJKL", "EAN-13: 'A' at position 1 is read as 0", 1, "0000000000000"},
    {ulvetraku::ul_jan13, "49012345678945", "characters from position 14 on ('5') are ignored", 14, "4901234567894"},
    {ulvetraku::ul_jan13, "123", "3 characters, too few for a symbol, so none is drawn", 0, ""},
    {ulvetraku::ul_jan13, "", "EAN-13: the code is empty", 0, ""},
    // EAN-8
    {ulvetraku::ul_jan8, "4901234", "", 0, "49012347"},
    {ulvetraku::ul_jan8, "49012340", "EAN-8: check digit '0' at position 8; the code's check digit is '7'", 8, ""},
    {ulvetraku::ul_jan8, "49O1234", "'O' at position 3 is read as 0", 3, "49012347"},
    // UPC-A
    {ulvetraku::ul_upc_a, "01234567890", "", 0, "012345678905"},
    {ulvetraku::ul_upc_a, "012345678900", "UPC-A: check digit '0' at position 12; the code's check digit is '5'", 12, ""},
    {ulvetraku::ul_upc_a, "0123456789012", "characters from position 13 on ('2') are ignored", 13, ""},
    // UPC-E
    {ulvetraku::ul_upc_e, "0123456", "", 0, "01234565"},
    {ulvetraku::ul_upc_e, "01234560", "UPC-E: check digit '0' at position 8; the code's check digit is '5'", 8, ""},
    {ulvetraku::ul_upc_e, "2123456", "number system '2' at position 1 has no UPC-E symbol", 1, ""},
    {ulvetraku::ul_upc_e, "012345x", "'x' at position 7 is not a digit, so no symbol is drawn", 7, ""},
    // Code 39: decoders report the check character with the data.
    {ulvetraku::ul_code39, "ABC", "", 0, "ABCX"},
    {ulvetraku::ul_code39, "ABC", "", 0, "ABC", {'B', false}},
    {ulvetraku::ul_code39, "abc-123", "'a' at position 1 is left out: Code 39 holds no lower-case letters; write 'A'", 1, "-123%"},
    {ulvetraku::ul_code39, "A\xe9", "'\\xe9' at position 2 is left out", 2, "AA"},
    {ulvetraku::ul_code39, "", "Code 39: the code is empty", 0, "0"},
    {ulvetraku::ul_code39, "AB*C", "'*' at position 3 is the start/stop character", 3, ""},
    // Standard 2 of 5: no decoder reads it; the reader of our own does.
    {ulvetraku::ul_2of5std, "1234", "", 0, "1234"},
    {ulvetraku::ul_2of5std, "12a", "'a' at position 3 is read as 0", 3, "120"},
    {ulvetraku::ul_2of5std, "", "Standard 2 of 5: the code is empty", 0, ""},
    // Interleaved 2 of 5
    {ulvetraku::ul_2of5itf, "123456", "", 0, "123456"},
    {ulvetraku::ul_2of5itf, "12345", "odd count of characters (5), so the symbol carries a leading 0", 0, "012345"},
    {ulvetraku::ul_2of5itf, "12A456", "'A' at position 3 is read as 0", 3, "120456"},
    {ulvetraku::ul_2of5itf, "1234", "many scanners ignore symbols of fewer than 6 digits", 0, "1234"},
    // Codabar: decoders report the start and stop letters.
    {ulvetraku::ul_codabar, "123456", "", 0, "A123456A"},
    {ulvetraku::ul_codabar, "A123456B", "'A' at position 1 is a start/stop letter and is left out", 1, "A123456A"},
    {ulvetraku::ul_codabar, "12b3", "'b' at position 3 is a start/stop character inside the data", 3, ""},
    {ulvetraku::ul_codabar, "12x3", "'x' at position 3 is left out: Codabar holds", 3, "A123A"},
    {ulvetraku::ul_codabar, "123", "start_char 'A' is no start/stop character", 0, "", {'B', true, 'A', 'a'}},
    {ulvetraku::ul_codabar, "", "Codabar: the code is empty", 0, "AA"},
    // Code 128: every byte is carried; only an empty code or a bad code set is refused.
    {ulvetraku::ul_code128, "Hello", "", 0, "Hello"},
    {ulvetraku::ul_code128, "w\xf6rld\t", "", 0, "w\xf6rld\t", {'A'}},
    {ulvetraku::ul_code128, "12345", "", 0, "12345", {'C'}},
    {ulvetraku::ul_code128, "Hello", "code_set 'b' is not A, B or C, so no symbol is drawn", 0, "", {'b'}},
    {ulvetraku::ul_code128, "", "Code 128: the code is empty", 0, ""},
};

// The control sized to its symbol with quiet zones, without the text band, rendered.
void render(Ulvetrak& control, const Case& c) {
    control.kind = c.kind;
    control.code = c.code;
    control.code_set = c.with.code_set;
    control.add_check_degit = c.with.add_check;
    control.start_char = c.with.start;
    control.stop_char = c.with.stop;
    control.display_ocr = false;
    control.margin_left = control.margin_right = 24;
    control.draw_barcode();
    control.SetBounds(0, 0, control.cur_x + control.margin_right, 80);
    control.draw_barcode();
}

// What a real decoder reads from the picture, as the check states it; false
// when no decoder knows the symbology.
bool decoder_reading(const Case& c, const lcl::TBitmap& picture, std::string& read) {
    const auto framed = test_support::with_border(picture, 20);
    switch (c.kind) {
        case ulvetraku::ul_jan13: read = test_support::zxing_read(*framed, "EAN-13"); return true;
        case ulvetraku::ul_jan8: read = test_support::zxing_read(*framed, "EAN-8"); return true;
        case ulvetraku::ul_upc_a: read = test_support::zxing_read(*framed, "UPC-A"); return true;
        case ulvetraku::ul_upc_e: read = test_support::zxing_read(*framed, "UPC-E"); return true;
        case ulvetraku::ul_code39: read = test_support::zbar_read(*framed, "code39"); return true;
        case ulvetraku::ul_2of5itf: read = test_support::zbar_read(*framed, "i25", "min-length=0"); return true;
        case ulvetraku::ul_codabar: read = test_support::zbar_read(*framed, "codabar", "min-length=0"); return true;
        case ulvetraku::ul_code128: read = test_support::zxing_read(*framed, "Code128"); return true;
        default: return false;
    }
}

TEST(SymbolCheck, OddCodesGetAFindingAndTheDataDecodersRead) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ulvetraku::symbology_name(c.kind)) + " '" + c.code + "'");
        Ulvetrak control(nullptr);
        render(control, c);
        const ulvetraku::symbol_check check = ulvetraku::check_symbol(control);
        if (c.finding.empty()) {
            EXPECT_TRUE(check.findings.empty()) << check.findings.front().message;
        } else {
            ASSERT_FALSE(check.findings.empty());
            EXPECT_NE(check.findings.front().message.find(c.finding), std::string::npos) << check.findings.front().message;
            EXPECT_EQ(check.findings.front().position, c.position);
        }
        EXPECT_EQ(check.scanned, c.scanned);
        std::string read;
        if (decoder_reading(c, control.Picture().Bitmap(), read)) {
            EXPECT_EQ(read, c.scanned);
        }
    }
}
}  // namespace

namespace {

// Any change of one element or module of a good symbol's pattern reads as no
// symbol, a failed check or other data: an encoder's fault cannot pass the check.
TEST(SymbolReaders, APatternWithOneElementChangedDoesNotReadAsTheCode) {
    for (const Case& c : cases) {
        if (!c.finding.empty()) continue;
        Ulvetrak control(nullptr);
        render(control, c);
        const std::string good = control.encode_code();
        for (std::size_t at = 0; at < good.size(); ++at) {
            control.code = c.code;
            std::string changed = good;
            changed[at] = changed[at] == '1' ? '0' : '1';
            const auto read = [&](const std::string& pattern) {
                using namespace ulvetraku::readers;
                switch (c.kind) {
                    case ulvetraku::ul_jan13: return read_ean13(pattern);
                    case ulvetraku::ul_jan8: return read_ean8(pattern);
                    case ulvetraku::ul_upc_a: return read_upc_a(pattern);
                    case ulvetraku::ul_upc_e: return read_upc_e(pattern);
                    case ulvetraku::ul_code39: return read_code39(pattern, c.with.add_check);
                    case ulvetraku::ul_2of5std: return read_2of5std(pattern);
                    case ulvetraku::ul_2of5itf: return read_2of5itf(pattern);
                    case ulvetraku::ul_codabar: return read_codabar(pattern);
                    default: return read_code128(pattern);
                }
            };
            const auto reading = read(changed);
            EXPECT_FALSE(reading.found && reading.check_holds && reading.text == c.scanned)
                << ulvetraku::symbology_name(c.kind) << " '" << c.code << "', element " << at + 1;
        }
    }
}

// The picture and the text band: a symbol the picture cuts off, bars under
// the text, a text band wider than the picture are warnings; bars without
// height or width, and wide elements no wider than narrow ones, errors.
TEST(SymbolCheck, GeometryOfThePictureAndTheTextBand) {
    struct Geometry {
        const char* name;
        void (*set)(Ulvetrak&);
        ulvetraku::severity level;
        std::string finding;
    };
    const Geometry geometries[] = {
        {"narrow picture", [](Ulvetrak& u) { u.SetBounds(0, 0, 120, 80); }, ulvetraku::severity::warning,
         "the picture's edge cuts the symbol off: it takes columns 10 to 189 of a picture 120 pixels long"},
        {"large font", [](Ulvetrak& u) { u.ocr_font().Size = 60; }, ulvetraku::severity::warning,
         "the text band hides the bars"},
        {"low picture", [](Ulvetrak& u) { u.SetBounds(0, 0, 222, 30); }, ulvetraku::severity::warning,
         "above the text band, shorter than the band's"},
        {"wide text margins", [](Ulvetrak& u) { u.ocr_margin_right = -400; }, ulvetraku::severity::warning,
         "the text band is wider than the picture"},
        {"flat picture", [](Ulvetrak& u) { u.SetBounds(0, 0, 222, 5); }, ulvetraku::severity::error,
         "the bars have no height"},
        {"no module width", [](Ulvetrak& u) { u.base_size = 0; }, ulvetraku::severity::error,
         "base_size 0 draws no bars; use 1 or more"},
    };
    for (const Geometry& g : geometries) {
        Ulvetrak control(nullptr);
        control.code_set = 'B';
        control.code = "Hello";
        control.SetBounds(0, 0, 222, 80);
        g.set(control);
        control.draw_barcode();
        const ulvetraku::symbol_check check = ulvetraku::check_symbol(control);
        ASSERT_FALSE(check.findings.empty()) << g.name;
        EXPECT_EQ(check.findings.front().level, g.level) << g.name;
        EXPECT_NE(check.findings.front().message.find(g.finding), std::string::npos) << g.name << ": " << check.findings.front().message;
    }
    Ulvetrak control(nullptr);
    control.kind = ulvetraku::ul_code39;
    control.nw_ratio = 1;
    control.draw_barcode();
    const ulvetraku::symbol_check check = ulvetraku::check_symbol(control);
    ASSERT_TRUE(check.has_errors());
    EXPECT_NE(check.findings.front().message.find("Code 39: nw_ratio 1 leaves wide elements no wider"), std::string::npos);
}

// An add-on's bars start below its digits; where the digits leave them no
// row, the picture has no dark pixel in the add-on's columns below the digits'
// line, and the check warns; wherever a bar pixel shows, it does not.
TEST(SymbolCheck, AddonBarsWithoutRoomBelowTheDigitsAreAWarning) {
    struct Layout {
        const char* name;
        int font_size;
        bool text;
    };
    const Layout layouts[] = {{"usual font", 9, true}, {"large font", 20, true}, {"no text", 9, false}};
    for (const Layout& l : layouts)
        for (int height = 8; height <= 60; ++height) {
            Ulvetrak control(nullptr);
            control.kind = ulvetraku::ul_jan13;
            control.code = "978123456789";
            control.addon = "12";
            control.ocr_font().Size = l.font_size;
            control.display_ocr = l.text;
            control.SetBounds(0, 0, 300, height);
            const ulvetraku::symbol_check check = ulvetraku::check_symbol(control);
            if (check.has_errors()) continue;  // bars without height
            const lcl::TBitmap& picture = *control.Picture().Graphic();
            lcl::TCanvas measure(const_cast<lcl::TBitmap&>(picture));
            measure.Font.Assign(control.ocr_font());
            const int digits_bottom = l.text ? control.margin_top + control.ocr_margin_top + measure.TextHeight("M") : 0;
            bool bar_pixel = false;
            for (int x = control.main_symbol_end() + 9 * control.base_size; x < control.cur_x; ++x)
                for (int y = std::max(digits_bottom, 0); y < height; ++y) bar_pixel = bar_pixel || picture.pixel(x, y) == lcl::clBlack;
            const bool warned = std::any_of(check.findings.begin(), check.findings.end(), [](const ulvetraku::finding& f) {
                return f.level == ulvetraku::severity::warning &&
                       f.message.find("EAN-13: the add-on's bars have no room below its digits") == 0;
            });
            EXPECT_EQ(warned, !bar_pixel) << l.name << ", height " << height;
        }
}

}  // namespace
