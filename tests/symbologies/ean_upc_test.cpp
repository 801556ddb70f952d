#include "control/ulvetraku.h"
#include "symbologies/ean_upc.h"
#include "tests/support/decoders.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

namespace {

using ulvetraku::Ulvetrak;

using encoder = std::string (*)(std::string);

// The encoder that the render uses for each EAN/UPC kind.
encoder encoder_of(ulvetraku::bar_kind kind) {
    switch (kind) {
        case ulvetraku::ul_jan13: return Ulvetrak::encode_jan13;
        case ulvetraku::ul_jan8: return Ulvetrak::encode_jan8;
        case ulvetraku::ul_upc_a: return Ulvetrak::encode_upc_a;
        default: return Ulvetrak::encode_upc_e;
    }
}

struct module_case {
    ulvetraku::bar_kind kind;
    const char* code;
    std::string modules;
};

// Symbols laid out segment by segment: guards, then one symbol character per
// string with its digit and number set in the comment.
const module_case known_symbols[] = {
    {ulvetraku::ul_jan13, "490123456789",
     "101"
     "0001011" "0100111" "0011001" "0010011" "0100001" "0011101"  // 9A 0B 1A 2A 3B 4B
     "01010"
     "1001110" "1010000" "1000100" "1001000" "1110100" "1011100"  // 5 6 7 8 9 4, set C
     "101"},
    {ulvetraku::ul_jan13, "4901234567894",
     "101"
     "0001011" "0100111" "0011001" "0010011" "0100001" "0011101"
     "01010"
     "1001110" "1010000" "1000100" "1001000" "1110100" "1011100"
     "101"},
    {ulvetraku::ul_jan13, "4901234567890",  // a wrong check digit is drawn as given
     "101"
     "0001011" "0100111" "0011001" "0010011" "0100001" "0011101"
     "01010"
     "1001110" "1010000" "1000100" "1001000" "1110100" "1110010"
     "101"},
    {ulvetraku::ul_jan8, "4901234",
     "101"
     "0100011" "0001011" "0001101" "0011001"  // 4 9 0 1, set A
     "01010"
     "1101100" "1000010" "1011100" "1000100"  // 2 3 4 7, set C
     "101"},
    {ulvetraku::ul_jan8, "49012347",
     "101"
     "0100011" "0001011" "0001101" "0011001"
     "01010"
     "1101100" "1000010" "1011100" "1000100"
     "101"},
    {ulvetraku::ul_jan8, "49012340",
     "101"
     "0100011" "0001011" "0001101" "0011001"
     "01010"
     "1101100" "1000010" "1011100" "1110010"
     "101"},
    {ulvetraku::ul_upc_a, "01234567890",
     "101"
     "0001101" "0011001" "0010011" "0111101" "0100011" "0110001"  // 0 1 2 3 4 5, set A
     "01010"
     "1010000" "1000100" "1001000" "1110100" "1110010" "1001110"  // 6 7 8 9 0 5, set C
     "101"},
    {ulvetraku::ul_upc_a, "012345678905",
     "101"
     "0001101" "0011001" "0010011" "0111101" "0100011" "0110001"
     "01010"
     "1010000" "1000100" "1001000" "1110100" "1110010" "1001110"
     "101"},
    {ulvetraku::ul_upc_a, "012345678900",
     "101"
     "0001101" "0011001" "0010011" "0111101" "0100011" "0110001"
     "01010"
     "1010000" "1000100" "1001000" "1110100" "1110010" "1110010"
     "101"},
    {ulvetraku::ul_upc_e, "0123456",
     "101"
     "0110011" "0010011" "0111101" "0011101" "0111001" "0101111"  // 1B 2A 3A 4B 5B 6A
     "010101"},
    {ulvetraku::ul_upc_e, "01234565",
     "101"
     "0110011" "0010011" "0111101" "0011101" "0111001" "0101111"
     "010101"},
    {ulvetraku::ul_upc_e, "01234560",  // a wrong check digit picks its own sets
     "101"
     "0110011" "0011011" "0100001" "0100011" "0110001" "0101111"  // 1B 2B 3B 4A 5A 6A
     "010101"},
    {ulvetraku::ul_upc_e, "1123456",  // number system 1, check digit 2
     "101"
     "0011001" "0010011" "0100001" "0011101" "0110001" "0000101"  // 1A 2A 3B 4B 5A 6B
     "010101"},
};

TEST(EanUpcEncoders, DrawKnownSymbolsModuleByModule) {
    for (const module_case& c : known_symbols)
        EXPECT_EQ(encoder_of(c.kind)(c.code), c.modules) << "kind " << c.kind << ", code " << c.code;
}

struct same_pattern_case {
    ulvetraku::bar_kind kind;
    std::string code;
    std::string same_as;
};

// Codes that draw exactly the symbol of another code.
const same_pattern_case same_patterns[] = {
    // Characters past the symbol's length are ignored.
    {ulvetraku::ul_jan13, "49012345678941234", "4901234567894"},
    {ulvetraku::ul_jan8, "490123479", "49012347"},
    {ulvetraku::ul_upc_a, "0123456789051", "012345678905"},
    {ulvetraku::ul_upc_e, "012345659", "01234565"},
    // A non-digit counts as 0, in the check digit and in the symbol; each byte
    // of a multi-byte character counts as one such character.
    {ulvetraku::ul_jan13, "ABCDEFGHIJKL", "0000000000000"},
    {ulvetraku::ul_jan8, "\xC3\xA9" "12345", "00123457"},
    {ulvetraku::ul_jan8, std::string(7, '\0'), "00000000"},
    {ulvetraku::ul_upc_a, "-+ 4567890.", "000456789009"},
    {ulvetraku::ul_upc_e, "x123456", "01234565"},
    // A check sum that is a multiple of 10 gives the check digit 0.
    {ulvetraku::ul_jan8, "0000000", "00000000"},
    {ulvetraku::ul_upc_e, "0000000", "00000000"},
};

TEST(EanUpcEncoders, IgnoreExtraCharactersAndReadNonDigitsAsZero) {
    for (const same_pattern_case& c : same_patterns) {
        const std::string drawn = encoder_of(c.kind)(c.code);
        EXPECT_FALSE(drawn.empty()) << c.same_as;
        EXPECT_EQ(drawn, encoder_of(c.kind)(c.same_as)) << "kind " << c.kind << ", code " << c.same_as;
    }
}

// 7-character UPC-E codes and the code with the check digit of their
// zero-suppressed UPC-A expansion, one row per expansion rule.
const std::pair<const char*, const char*> upc_e_check_digits[] = {
    {"0123450", "01234505"}, {"0123451", "01234514"}, {"0123452", "01234523"}, {"0123453", "01234531"},
    {"0123454", "01234543"}, {"0123455", "01234558"}, {"0123459", "01234596"},
};

TEST(UpcE, ComputesTheCheckDigitOfTheExpandedNumber) {
    for (const auto& [code, with_check_digit] : upc_e_check_digits)
        EXPECT_EQ(Ulvetrak::encode_upc_e(code), Ulvetrak::encode_upc_e(with_check_digit)) << code;
}

TEST(UpcA, IsJan13WithALeadingZero) {
    const char* const codes[] = {"01234567890", "012345678905", "012345678900", "98765432109",
                                 "36000291452", "ABCDEFGHIJK", "10000000000", "999999999999"};
    for (const std::string code : codes) EXPECT_EQ(Ulvetrak::encode_upc_a(code), Ulvetrak::encode_jan13("0" + code)) << code;
}

struct kind_and_code {
    ulvetraku::bar_kind kind;
    const char* code;
};

// Codes that lack digits the symbol needs, or that UPC-E cannot carry.
const kind_and_code drawn_empty[] = {
    {ulvetraku::ul_jan13, ""},        {ulvetraku::ul_jan13, "4"},        {ulvetraku::ul_jan13, "49012345678"},
    {ulvetraku::ul_jan8, ""},         {ulvetraku::ul_jan8, "490123"},    {ulvetraku::ul_upc_a, ""},
    {ulvetraku::ul_upc_a, "0123456789"}, {ulvetraku::ul_upc_e, ""},      {ulvetraku::ul_upc_e, "012345"},
    {ulvetraku::ul_upc_e, "012345A"}, {ulvetraku::ul_upc_e, "012345 "},  {ulvetraku::ul_upc_e, "2123456"},
    {ulvetraku::ul_upc_e, "9123456"}, {ulvetraku::ul_upc_e, "21234565"}, {ulvetraku::ul_upc_e, "512345651234"},
};

bool all_white(const lcl::TBitmap& bitmap) {
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.pixel(x, y) != lcl::clWhite) return false;
    return true;
}

TEST(EanUpcEncoders, DrawNothingForCodesTheSymbolCannotCarry) {
    for (const kind_and_code& c : drawn_empty) {
        Ulvetrak control(nullptr);
        control.kind = c.kind;
        control.code = c.code;
        control.display_ocr = false;
        control.SetBounds(0, 0, 200, 60);
        EXPECT_EQ(control.encode_code(), "") << "kind " << c.kind << ", code " << c.code;
        EXPECT_TRUE(all_white(control.Picture().Bitmap())) << "kind " << c.kind << ", code " << c.code;
    }
}

TEST(EanUpcEncoders, ReadNoControlStateAndLeaveTheCodeAlone) {
    const kind_and_code codes[] = {
        {ulvetraku::ul_jan13, "490123456789"},
        {ulvetraku::ul_jan8, "4901234"},
        {ulvetraku::ul_upc_a, "01234567890"},
        {ulvetraku::ul_upc_e, "0123456"},
    };
    for (const kind_and_code& c : codes) {
        Ulvetrak control(nullptr);
        control.kind = c.kind;
        control.code = c.code;
        control.add_check_degit = true;
        const std::string with_check = control.encode_code();
        control.add_check_degit = false;
        control.base_size = 7;
        control.draw_barcode();
        EXPECT_EQ(control.encode_code(), with_check) << c.code;
        EXPECT_EQ(control.code, c.code);
    }
}

TEST(InsertAt, PutsTheTextBeforeAOneBasedPosition) {
    struct insert_case {
        int position;
        const char* result;
    };
    const insert_case cases[] = {
        {4, "012xx3456"}, {7, "012345xx6"}, {1, "xx0123456"}, {8, "0123456xx"},
        // Positions outside the text insert at its nearer end.
        {0, "xx0123456"}, {INT_MIN, "xx0123456"}, {9, "0123456xx"}, {INT_MAX, "0123456xx"},
    };
    for (const insert_case& c : cases) EXPECT_EQ(ulvetraku::encoders::insert_at("0123456", c.position, "xx"), c.result) << c.position;
}

TEST(DigitValue, IsTheDecimalDigitOrZero) {
    const std::pair<char, int> cases[] = {{'0', 0}, {'5', 5}, {'9', 9}, {'/', 0}, {':', 0}, {'a', 0},
                                          {'Z', 0}, {' ', 0}, {'-', 0}, {'\0', 0}, {'\xB9', 0}};
    for (const auto& [c, value] : cases) EXPECT_EQ(ulvetraku::encoders::digit_value(c), value) << int(c);
}

// What the decoders read off a render: the code with its check digit, as
// each decoder spells the kind.
struct decoded_case {
    ulvetraku::bar_kind kind;
    const char* code;
    const char* digits;
};

const decoded_case decoded[] = {
    // One JAN-13 per leading digit, so every left-half set combination is read.
    {ulvetraku::ul_jan13, "034827365150", "0348273651506"},
    {ulvetraku::ul_jan13, "104827365163", "1048273651634"},
    {ulvetraku::ul_jan13, "274827365176", "2748273651762"},
    {ulvetraku::ul_jan13, "344827365189", "3448273651890"},
    {ulvetraku::ul_jan13, "414827365192", "4148273651928"},
    {ulvetraku::ul_jan13, "584827365105", "5848273651056"},
    {ulvetraku::ul_jan13, "654827365118", "6548273651184"},
    {ulvetraku::ul_jan13, "724827365121", "7248273651212"},
    {ulvetraku::ul_jan13, "894827365134", "8948273651340"},
    {ulvetraku::ul_jan13, "9648273651478", "9648273651478"},
    {ulvetraku::ul_jan8, "4901234", "49012347"},
    {ulvetraku::ul_jan8, "9638507", "96385074"},
    {ulvetraku::ul_jan8, "55123457", "55123457"},
    {ulvetraku::ul_upc_a, "01234567890", "012345678905"},
    {ulvetraku::ul_upc_a, "98765432109", "987654321098"},
    {ulvetraku::ul_upc_a, "036000291452", "036000291452"},
    // UPC-E: every check digit of number systems 0 and 1, so every row of sets is read.
    {ulvetraku::ul_upc_e, "0123450", "01234505"},
    {ulvetraku::ul_upc_e, "0123451", "01234514"},
    {ulvetraku::ul_upc_e, "0123452", "01234523"},
    {ulvetraku::ul_upc_e, "0123453", "01234531"},
    {ulvetraku::ul_upc_e, "0654324", "06543240"},
    {ulvetraku::ul_upc_e, "0123454", "01234543"},
    {ulvetraku::ul_upc_e, "0123455", "01234558"},
    {ulvetraku::ul_upc_e, "0123456", "01234565"},
    {ulvetraku::ul_upc_e, "0654321", "06543217"},
    {ulvetraku::ul_upc_e, "0123458", "01234589"},
    {ulvetraku::ul_upc_e, "0123459", "01234596"},
    {ulvetraku::ul_upc_e, "1123450", "11234502"},
    {ulvetraku::ul_upc_e, "1123451", "11234511"},
    {ulvetraku::ul_upc_e, "1123452", "11234520"},
    {ulvetraku::ul_upc_e, "1123453", "11234538"},
    {ulvetraku::ul_upc_e, "1654321", "16543214"},
    {ulvetraku::ul_upc_e, "1123455", "11234555"},
    {ulvetraku::ul_upc_e, "1123458", "11234586"},
    {ulvetraku::ul_upc_e, "1654324", "16543247"},
    {ulvetraku::ul_upc_e, "1123457", "11234579"},
    {ulvetraku::ul_upc_e, "1123459", "11234593"},
};

// What each decoder should report for a case: zbar with only the named
// symbology enabled (none: zbar is not asked), and ZXing looking for the
// named format. zbar reads a UPC-A only through its EAN-13 decoder, as the
// EAN-13 with a leading 0, and reads no UPC-E of number system 1.
struct expected_readings {
    std::string zbar_symbology, zbar_digits;
    std::string zxing_format, zxing_digits;
};

expected_readings readings_of(const decoded_case& c) {
    const std::string digits = c.digits;
    switch (c.kind) {
        case ulvetraku::ul_jan13: return {"ean13", digits, "EAN-13", digits};
        case ulvetraku::ul_jan8: return {"ean8", digits, "EAN-8", digits};
        case ulvetraku::ul_upc_a: return {"ean13", "0" + digits, "UPC-A", digits};
        default: return {digits[0] == '0' ? "upce" : "", digits, "UPC-E", digits};
    }
}

// zbar misses many symbols drawn with one-pixel modules that ZXing reads, so
// only ZXing is asked about those.
struct render_setting {
    const char* name;
    ulvetraku::deg_kind rotate;
    std::int32_t base_size;
    bool display_ocr;
    bool ask_zbar;
};

void PrintTo(const render_setting& setting, std::ostream* out) { *out << setting.name; }

class RealDecoders : public testing::TestWithParam<render_setting> {};

// Sizes the control to the symbol with a quiet zone of 12 modules on either
// side, turned as the setting says, and renders it.
void render_for_decoding(Ulvetrak& control, const decoded_case& c, const render_setting& s) {
    control.kind = c.kind;
    control.code = c.code;
    control.rotate = s.rotate;
    control.base_size = s.base_size;
    control.display_ocr = s.display_ocr;
    control.margin_left = control.margin_right = 12 * s.base_size;
    const int along = control.margin_left + int(control.encode_code().size()) * s.base_size + control.margin_right;
    const int across = 80;
    const bool sideways = s.rotate == ulvetraku::deg90 || s.rotate == ulvetraku::deg270;
    control.SetBounds(0, 0, sideways ? across : along, sideways ? along : across);
    control.draw_barcode();
}

TEST_P(RealDecoders, ReadTheCodeWithItsCheckDigit) {
    for (const decoded_case& c : decoded) {
        Ulvetrak control(nullptr);
        render_for_decoding(control, c, GetParam());
        const lcl::TBitmap& picture = control.Picture().Bitmap();
        const expected_readings expected = readings_of(c);
        if (GetParam().ask_zbar && !expected.zbar_symbology.empty()) {
            EXPECT_EQ(test_support::zbar_read(picture, expected.zbar_symbology), expected.zbar_digits) << c.code;
        }
        EXPECT_EQ(test_support::zxing_read(picture, expected.zxing_format), expected.zxing_digits) << c.code;
    }
}

const render_setting render_settings[] = {
    {"Unturned_Base1", ulvetraku::deg0, 1, false, false},
    {"Unturned_Base2", ulvetraku::deg0, 2, false, true},
    {"Turned90_Base1", ulvetraku::deg90, 1, false, false},
    {"Turned90_Base2", ulvetraku::deg90, 2, false, true},
    {"Unturned_Base3_WithText", ulvetraku::deg0, 3, true, true},
};

INSTANTIATE_TEST_SUITE_P(EanUpc, RealDecoders, testing::ValuesIn(render_settings),
                         [](const testing::TestParamInfo<render_setting>& info) { return std::string(info.param.name); });

}  // namespace
