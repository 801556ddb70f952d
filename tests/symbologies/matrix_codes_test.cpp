// QR Code and Data Matrix: the codewords of the standards' worked examples,
// real decoders (ZXing, zbar, libdmtx) reading rendered symbols at every
// turn, GS1 element strings read with their GS1 identifier and separators,
// the version or size chosen at the edges of the capacity tables, and the
// mask of the lowest penalty by a count of our own.
#include "control/quiet_zones.h"
#include "control/rendering.h"
#include "symbologies/data_matrix.h"
#include "symbologies/qr_code.h"
#include "symbologies/qr_kanji.h"
#include "symbologies/symbol_readers.h"
#include "symbologies/symbology.h"
#include "tests/support/decoders.h"
#include "tests/support/dmtx_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace {

using ulvetraku::symbol_options;

symbol_options with_level(ulvetraku::ecc_kind level) {
    symbol_options options;
    options.ecc = level;
    return options;
}

// ISO/IEC 18004 Annex I: "01234567" at version 1-M; ISO/IEC 16022 Annex O: "123456" in 10 x 10.
TEST(MatrixCodewords, WorkedExamplesGiveTheirCodewords) {
    const ulvetraku::qr::plan qr = ulvetraku::qr::plan_symbol("01234567", with_level(ulvetraku::ecc_m));
    ASSERT_EQ(qr.version, 1);
    const std::vector<std::uint8_t> qr_expected{0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC,
                                                0x11, 0xEC, 0x11, 0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55};
    EXPECT_EQ(ulvetraku::qr::final_codewords(qr), qr_expected);
    const ulvetraku::data_matrix::plan dm = ulvetraku::data_matrix::plan_symbol("123456", {});
    ASSERT_NE(dm.size, nullptr);
    EXPECT_EQ(ulvetraku::data_matrix::final_codewords(dm),
              (std::vector<std::uint8_t>{142, 164, 186, 114, 25, 5, 88, 102}));
}

struct read_case {
    std::string code;
    ulvetraku::ecc_kind level;
};

const read_case read_cases[] = {
    {"01234567890123456789", ulvetraku::ecc_l},
    {"HELLO WORLD $%*+-./:", ulvetraku::ecc_m},
    {"Hello, world! https://example.com/?q=1", ulvetraku::ecc_q},
    {"ABC123456789012345abc", ulvetraku::ecc_h},
    {"Grüße aus Köln", ulvetraku::ecc_m},                    // Latin-1, under ECI 3
    {"日本語のテキスト", ulvetraku::ecc_m},                  // Kanji and kana: QR Code's Kanji mode
    {"日本語 café ~ \\", ulvetraku::ecc_m},                  // beyond Shift JIS: UTF-8 under ECI 26
    {"Ελληνικά и русский", ulvetraku::ecc_l},                // Greek (ά is not in JIS X 0208) and Cyrillic
    {"مرحبا بالعالم", ulvetraku::ecc_q},                     // Arabic
    {"hello world in lower case, then 0123456789", ulvetraku::ecc_h},
};

std::unique_ptr<lcl::TBitmap> rendered(ulvetraku::bar_kind kind, const read_case& c, ulvetraku::deg_kind turn) {
    ulvetraku::Ulvetrak control(nullptr);
    control.kind = kind;
    control.code = c.code;
    control.ecc = c.level;
    control.base_size = 3;
    control.rotate = turn;
    ulvetraku::apply_quiet_zones(control);
    return test_support::with_border(ulvetraku::render_symbol(control), 12);
}

TEST(QrCode, ZxingAndZbarReadTheTextAndZxingTheLevelAtEveryTurn) {
    constexpr std::string_view levels = "LMQH";
    for (const read_case& c : read_cases)
        for (const auto turn : {ulvetraku::deg0, ulvetraku::deg90, ulvetraku::deg180, ulvetraku::deg270}) {
            SCOPED_TRACE(c.code + " turned " + std::to_string(int(turn)));
            const auto bitmap = rendered(ulvetraku::ul_qr, c, turn);
            const test_support::zxing_text read = test_support::zxing_read_text(*bitmap, "QRCode");
            EXPECT_EQ(read.text, c.code);
            EXPECT_EQ(read.ec_level, std::string(1, levels[std::size_t(c.level)]));
            EXPECT_EQ(test_support::zbar_read(*bitmap, "qrcode"), c.code);
        }
}

// libdmtx shows an ECI designator as its value's byte before the bytes.
std::string as_libdmtx_reads(const std::string& code) {
    const ulvetraku::symbol_bytes b = ulvetraku::bytes_of_text(code);
    return b.eci ? std::string(1, char(b.eci)) + b.bytes : b.bytes;
}

TEST(DataMatrix, ZxingAndLibdmtxReadTheTextAtEveryTurn) {
    for (const read_case& c : read_cases)
        for (const auto turn : {ulvetraku::deg0, ulvetraku::deg90, ulvetraku::deg180, ulvetraku::deg270}) {
            SCOPED_TRACE(c.code + " turned " + std::to_string(int(turn)));
            const auto bitmap = rendered(ulvetraku::ul_datamatrix, c, turn);
            EXPECT_EQ(test_support::zxing_read_text(*bitmap, "DataMatrix").text, c.code);
            EXPECT_EQ(test_support::dmtx_read(*bitmap), as_libdmtx_reads(c.code));
        }
}

struct kanji_case {
    std::string code;
    bool kanji;  // whether Kanji mode carries it (else UTF-8 bytes under ECI 26)
};

// Kanji mode where the text's characters are in JIS X 0208 or ASCII and it
// takes fewer bits; the bytes under their designator (UTF-8, or an ISO/IEC
// 8859 part) for text with other characters, as decoders read Kanji
// segments as Shift JIS whatever the designator says.
const kanji_case kanji_cases[] = {
    {"漢字", true},
    {"東京都千代田区丸の内1-9-1", true},                 // Kanji, kana, digits, ASCII
    {"https://example.jp/検索?q=日本語", true},           // a URL around Kanji
    {"ｱｲｳｴｵ", false},                                      // half-width katakana: not in JIS X 0208
    {"円記号\\とチルダ~", false},                          // zbar reads '\' and '~' as yen and overline
    {"価格−100", false},                                   // U+2212, which ZXing reads as U+FF0D
    {"日本 naïve", false},                                 // ï is in no Kanji value
    {"abc漢def", false},                                   // one Kanji between bytes: UTF-8 is 1 bit shorter
    {"全角ＡＢＣ１２３と「括弧」、。・ー", true},
    {"Ελληνικα и русский", true},                          // JIS X 0208 has Greek and Cyrillic letters
    {"Ελληνικά", false},                                   // but not with the tonos: ISO/IEC 8859-7
    {"Ελληνικα", false},                                   // ISO/IEC 8859-7 is shorter
};

// The bits of the text's bytes under their designator, the form without Kanji mode.
std::size_t byte_form_bits(const ulvetraku::qr::plan& p) {
    return ulvetraku::qr::segment_bits(ulvetraku::qr::shortest_segments(p.text.bytes, p.version, false), p.version,
                                       p.text.eci, false)
        .size();
}

TEST(QrCode, KanjiModeWhereItTakesFewerBitsAndDecodersAndOurReaderReadTheText) {
    const symbol_options options;
    for (const kanji_case& c : kanji_cases) {
        SCOPED_TRACE(c.code);
        const ulvetraku::qr::plan p = ulvetraku::qr::plan_symbol(c.code, options);
        ASSERT_GT(p.version, 0);
        const bool has_kanji = std::any_of(p.segments.begin(), p.segments.end(),
                                           [](const auto& s) { return s.m == ulvetraku::qr::mode::kanji; });
        EXPECT_EQ(has_kanji, c.kanji);
        EXPECT_EQ(p.eci == 0, c.kanji);
        if (c.kanji) {
            EXPECT_LT(p.bits.size(), byte_form_bits(p));
        }
        const ulvetraku::readers::symbol_reading ours =
            ulvetraku::readers::read_qr(ulvetraku::encoders::encode_qr(c.code, options), options);
        EXPECT_TRUE(ours.found && ours.check_holds);
        EXPECT_EQ(ours.text, c.code);
        for (const auto turn : {ulvetraku::deg0, ulvetraku::deg90}) {
            const auto bitmap = rendered(ulvetraku::ul_qr, {c.code, ulvetraku::ecc_m}, turn);
            EXPECT_EQ(test_support::zxing_read_text(*bitmap, "QRCode").text, c.code);
            EXPECT_EQ(test_support::zbar_read(*bitmap, "qrcode"), c.code);
        }
    }
}

// Every character of the Kanji table in a few large symbols: both decoders
// read each as the character the table gives (a wrong or disputed entry shows).
TEST(QrCode, DecodersReadEveryCharacterOfTheKanjiTable) {
    std::vector<std::string> texts(1);
    for (unsigned value = 0; value < 8192; ++value) {
        if (texts.back().size() >= 1150 * 3) texts.emplace_back();
        ulvetraku::qr::append_kanji(texts.back(), value);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 30));
        ASSERT_EQ(ulvetraku::qr::plan_symbol(text, with_level(ulvetraku::ecc_l)).segments.size(), 1U);
        const auto bitmap = rendered(ulvetraku::ul_qr, {text, ulvetraku::ecc_l}, ulvetraku::deg0);
        EXPECT_EQ(test_support::zxing_read_text(*bitmap, "QRCode").text, text);
        EXPECT_EQ(test_support::zbar_read(*bitmap, "qrcode"), text);
    }
}

TEST(QrCode, KanjiCapacityAtTheEdgesAndItsMessage) {
    // ISO/IEC 18004 Table 7: version 1-L holds 10 Kanji characters, version 40-L 1,817.
    const auto kanji = [](std::size_t n) {
        std::string text;
        for (std::size_t i = 0; i < n; ++i) text += "漢";
        return text;
    };
    EXPECT_EQ(ulvetraku::qr::plan_symbol(kanji(10), with_level(ulvetraku::ecc_l)).version, 1);
    EXPECT_EQ(ulvetraku::qr::plan_symbol(kanji(11), with_level(ulvetraku::ecc_l)).version, 2);
    EXPECT_EQ(ulvetraku::qr::plan_symbol(kanji(1817), with_level(ulvetraku::ecc_l)).version, 40);
    EXPECT_EQ(ulvetraku::qr::plan_symbol(kanji(1818), with_level(ulvetraku::ecc_l)).error,
              "1,818 Kanji characters at level L; version 40 holds 1,817");
}

struct eci_case {
    std::string code;
    int eci;  // the designator the symbol carries
};

// Text beyond Latin-1 in the first ISO/IEC 8859 part that holds it, one byte
// a character; UTF-8 when none does. The euro sign is in parts 7 and 15, but
// ZXing reads part 7 without it (the table leaves it out).
const eci_case eci_cases[] = {
    {"Zażółć gęślą jaźń", 4},  {"Şişli İstanbul", 5}, {"Привет, мир!", 7},        {"مرحبا بالعالم", 8},
    {"Ελληνικά", 9},           {"€100", 17},           {"שלום עולם", 10},          {"สวัสดี", 13},
    {"Ŵŷ", 16},                {"Ș ț", 18},           {"Ελληνικά и русский", 26}, {"Köln", 3},
};

TEST(MatrixCodes, TextInAnIso8859PartGoesUnderItsDesignatorAndDecodersReadIt) {
    for (const eci_case& c : eci_cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ulvetraku::bytes_of_text(c.code).eci, c.eci);
        EXPECT_EQ(ulvetraku::qr::plan_symbol(c.code, {}).eci, c.eci);
        const auto qr = rendered(ulvetraku::ul_qr, {c.code, ulvetraku::ecc_m}, ulvetraku::deg0);
        EXPECT_EQ(test_support::zxing_read_text(*qr, "QRCode").text, c.code);
        EXPECT_EQ(test_support::zbar_read(*qr, "qrcode"), c.code);
        const auto dm = rendered(ulvetraku::ul_datamatrix, {c.code, ulvetraku::ecc_m}, ulvetraku::deg0);
        EXPECT_EQ(test_support::zxing_read_text(*dm, "DataMatrix").text, c.code);
        EXPECT_EQ(test_support::dmtx_read(*dm), as_libdmtx_reads(c.code));
        for (const ulvetraku::bar_kind kind : {ulvetraku::ul_qr, ulvetraku::ul_datamatrix}) {
            const ulvetraku::symbology& row = *ulvetraku::symbology_of(kind);
            const ulvetraku::readers::symbol_reading ours = row.read(row.encode(c.code, {}), {});
            EXPECT_TRUE(ours.found && ours.check_holds);
            EXPECT_EQ(ours.text, c.code);
        }
    }
}

// Every character of every ISO/IEC 8859 part's table: both decoders read
// each as the table gives it (a wrong or disputed entry shows).
TEST(MatrixCodes, DecodersReadEveryCharacterOfTheIso8859Tables) {
    for (int eci = 4; eci <= 18; ++eci) {
        std::string text;
        for (unsigned byte = 0xA0; byte <= 0xFF; ++byte)
            if (const char32_t c = ulvetraku::iso8859_character(eci, static_cast<unsigned char>(byte)))
                text += ulvetraku::text_of_bytes(std::string(1, char(byte)), eci);
        if (text.empty()) continue;  // ECI 14 names no part
        SCOPED_TRACE(std::to_string(eci) + " " + text);
        EXPECT_EQ(ulvetraku::bytes_of_text(text).eci, eci);
        const auto qr = rendered(ulvetraku::ul_qr, {text, ulvetraku::ecc_l}, ulvetraku::deg0);
        EXPECT_EQ(test_support::zxing_read_text(*qr, "QRCode").text, text);
        EXPECT_EQ(test_support::zbar_read(*qr, "qrcode"), text);
    }
}

struct gs1_case {
    std::string code;  // an element string
    std::string data;  // what a scanner transmits after the symbology identifier
    // ZXingReader 1.4 ends a QR Code's data at a percent sign read from an
    // alphanumeric segment in GS1 mode ("%%"), where zbar reads on; such a
    // case is read by zbar alone.
    bool percent = false;
};

// Fixed-length AIs run on without a separator; a variable-length AI before
// another ends with FNC1, read as GS; '%' as data in QR Code's alphanumeric
// segments, where '%' is FNC1 and "%%" the percent sign.
const gs1_case gs1_cases[] = {
    {"(01)09506000134352(17)271231(10)ABC123", "0109506000134352" "17271231" "10ABC123"},
    {"(01)09506000134352(10)ABC123(17)271231", "0109506000134352" "10ABC123\x1d" "17271231"},
    {"[00]106141411234567897[400]PO-7(B)[403]X", "00106141411234567897" "400PO-7(B)\x1d" "403X"},
    {"(01)09506000134352(21)12345(10)6789", "0109506000134352" "2112345\x1d" "106789"},
    {"(01)09506000134352(10)AB%12CD(21)XYZ%9", "0109506000134352" "10AB%12CD\x1d" "21XYZ%9", true},
    {"(415)9521234543213(8020)abc%&/xyz(3902)1234", "4159521234543213" "8020abc%&/xyz\x1d" "39021234"},
};

std::unique_ptr<lcl::TBitmap> gs1_rendered(ulvetraku::bar_kind kind, const std::string& code, ulvetraku::deg_kind turn) {
    ulvetraku::Ulvetrak control(nullptr);
    control.kind = kind;
    control.code = code;
    control.gs1 = true;
    control.base_size = 3;
    control.rotate = turn;
    ulvetraku::apply_quiet_zones(control);
    return test_support::with_border(ulvetraku::render_symbol(control), 12);
}

struct gs1_kind {
    ulvetraku::bar_kind kind;
    std::string_view format;      // ZXing's name
    std::string_view identifier;  // the GS1 symbology identifier
};

TEST(Gs1Mode, DecodersReadTheGs1IdentifierAndTheDataWithSeparatorsAtEveryTurn) {
    for (const gs1_kind k : {gs1_kind{ulvetraku::ul_qr, "QRCode", "]Q3"}, gs1_kind{ulvetraku::ul_datamatrix, "DataMatrix", "]d2"}})
        for (const gs1_case& c : gs1_cases)
            for (const auto turn : {ulvetraku::deg0, ulvetraku::deg90, ulvetraku::deg180, ulvetraku::deg270}) {
                SCOPED_TRACE(std::string(k.format) + " " + c.code + " turned " + std::to_string(int(turn)));
                const auto bitmap = gs1_rendered(k.kind, c.code, turn);
                if (!(c.percent && k.kind == ulvetraku::ul_qr)) {
                    EXPECT_EQ(test_support::zxing_read(*bitmap, k.format), c.data);
                }
                EXPECT_EQ(test_support::zxing_identifier(*bitmap, k.format), k.identifier);
                if (k.kind == ulvetraku::ul_qr) {
                    EXPECT_EQ(test_support::zbar_read(*bitmap, "qrcode"), c.data);
                }
            }
}

TEST(Gs1Mode, OurReadersReportTheIdentifierAndTheCheckAgrees) {
    symbol_options options;
    options.gs1 = true;
    for (const gs1_kind k : {gs1_kind{ulvetraku::ul_qr, "QRCode", "]Q3"}, gs1_kind{ulvetraku::ul_datamatrix, "DataMatrix", "]d2"}})
        for (const gs1_case& c : gs1_cases) {
            SCOPED_TRACE(std::string(k.format) + " " + c.code);
            const ulvetraku::symbology& row = *ulvetraku::symbology_of(k.kind);
            const ulvetraku::readers::symbol_reading reading = row.read(row.encode(c.code, options), options);
            EXPECT_TRUE(reading.found && reading.check_holds);
            EXPECT_EQ(reading.text, std::string(k.identifier) + c.data);
            std::vector<ulvetraku::finding> findings;
            ulvetraku::code_report report{row.name, findings};
            EXPECT_EQ(row.check_code(c.code, options, report), reading.text);
            EXPECT_TRUE(findings.empty());
        }
}

TEST(Gs1Mode, NoSymbolForATextThatIsNoElementString) {
    symbol_options options;
    options.gs1 = true;
    for (const std::string code : {"09506000134352", "(01)09506000134352(10", "(01", "ABC", ""}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ulvetraku::encoders::encode_qr(code, options), "");
        EXPECT_EQ(ulvetraku::encoders::encode_datamatrix(code, options), "");
    }
}

// Every encodation the shortest path may choose, alone and mixed.
TEST(DataMatrix, EveryEncodationReadsBack) {
    const std::string codes[] = {
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",  // C40
        "abcdefghijklmnopqrstuvwxyz abcdefgh",   // Text
        "ABC>DEF*GHI\rJKL>MNO*PQR\rSTU",          // X12
        "A^B^C^D^E^F^G^H^I^J^K^L^M",             // EDIFACT
        std::string("\x01\x02\x03\x80\x81\x82\x83\xfe\xff", 9) + "binary",  // Base 256 (not UTF-8: bytes as they are)
        "ABCDEFGHIJ0123456789abcdefghij^^^^^^^^^^XYZ",
    };
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        const auto bitmap = rendered(ulvetraku::ul_datamatrix, {code, ulvetraku::ecc_m}, ulvetraku::deg0);
        EXPECT_EQ(test_support::dmtx_read(*bitmap), code);
        symbol_options options;
        const ulvetraku::readers::symbol_reading ours =
            ulvetraku::readers::read_datamatrix(ulvetraku::encoders::encode_datamatrix(code, options), options);
        EXPECT_TRUE(ours.found && ours.check_holds);
        EXPECT_EQ(ours.text, ulvetraku::text_of_bytes(ulvetraku::bytes_of_text(code).bytes, 0));
    }
}

struct qr_edge {
    char character;
    std::size_t count;
    ulvetraku::ecc_kind level;
    int version;  // 0: none holds it
};

// ISO/IEC 18004 Table 7: the characters of one mode that versions 1, 10 and 40 hold.
const qr_edge qr_edges[] = {
    {'1', 41, ulvetraku::ecc_l, 1},      {'1', 42, ulvetraku::ecc_l, 2},     {'A', 20, ulvetraku::ecc_m, 1},
    {'A', 21, ulvetraku::ecc_m, 2},      {'a', 11, ulvetraku::ecc_q, 1},     {'a', 12, ulvetraku::ecc_q, 2},
    {'a', 7, ulvetraku::ecc_h, 1},       {'a', 8, ulvetraku::ecc_h, 2},      {'a', 213, ulvetraku::ecc_m, 10},
    {'a', 214, ulvetraku::ecc_m, 11},    {'1', 364, ulvetraku::ecc_q, 10},   {'1', 365, ulvetraku::ecc_q, 11},
    {'1', 7089, ulvetraku::ecc_l, 40},   {'1', 7090, ulvetraku::ecc_l, 0},   {'A', 1852, ulvetraku::ecc_h, 40},
    {'A', 1853, ulvetraku::ecc_h, 0},    {'a', 2331, ulvetraku::ecc_m, 40},  {'a', 2332, ulvetraku::ecc_m, 0},
    {'A', 2420, ulvetraku::ecc_q, 40},   {'A', 2421, ulvetraku::ecc_q, 0},
};

TEST(QrCode, SmallestVersionAtTheEdgesOfTheCapacityTable) {
    for (const qr_edge& e : qr_edges) {
        SCOPED_TRACE(std::to_string(e.count) + " x '" + e.character + "'");
        EXPECT_EQ(ulvetraku::qr::plan_symbol(std::string(e.count, e.character), with_level(e.level)).version, e.version);
    }
    EXPECT_EQ(ulvetraku::qr::plan_symbol(std::string(3120, 'a'), with_level(ulvetraku::ecc_m)).error,
              "3,120 bytes at level M; version 40 holds 2,331");
}

struct dm_edge {
    char character;
    std::size_t count;
    ulvetraku::dm_shape_kind shape;
    ulvetraku::dm_size_kind size;  // dm_auto: none holds it
};

// ISO/IEC 16022 Table 7: the digits and the alphanumeric characters the sizes hold.
const dm_edge dm_edges[] = {
    {'1', 6, ulvetraku::dm_square, ulvetraku::dm_10x10},      {'1', 7, ulvetraku::dm_square, ulvetraku::dm_12x12},
    {'A', 6, ulvetraku::dm_square, ulvetraku::dm_12x12},      {'A', 7, ulvetraku::dm_square, ulvetraku::dm_14x14},
    {'A', 10, ulvetraku::dm_square, ulvetraku::dm_14x14},     {'A', 11, ulvetraku::dm_square, ulvetraku::dm_16x16},
    {'1', 3116, ulvetraku::dm_square, ulvetraku::dm_144x144}, {'1', 3117, ulvetraku::dm_square, ulvetraku::dm_auto},
    {'1', 10, ulvetraku::dm_rectangle, ulvetraku::dm_8x18},   {'1', 11, ulvetraku::dm_rectangle, ulvetraku::dm_8x32},
    {'1', 98, ulvetraku::dm_rectangle, ulvetraku::dm_16x48},  {'1', 99, ulvetraku::dm_rectangle, ulvetraku::dm_auto},
    {'1', 10, ulvetraku::dm_any, ulvetraku::dm_12x12},
};

TEST(DataMatrix, SmallestSizeAtTheEdgesOfTheCapacityTable) {
    for (const dm_edge& e : dm_edges) {
        SCOPED_TRACE(std::to_string(e.count) + " x '" + e.character + "'");
        symbol_options options;
        options.dm_shape = e.shape;
        const ulvetraku::data_matrix::plan p = ulvetraku::data_matrix::plan_symbol(std::string(e.count, e.character), options);
        EXPECT_EQ(p.size ? p.size->kind : ulvetraku::dm_auto, e.size);
    }
}

// The penalty rules counted on row strings, apart from the encoder's count.
long penalty_of(const ulvetraku::module_matrix& m) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < m.rows(); ++i) {
        std::string row, column;
        for (std::size_t j = 0; j < m.rows(); ++j) {
            row += m.dark(i, j) ? '1' : '0';
            column += m.dark(j, i) ? '1' : '0';
        }
        lines.push_back(row);
        lines.push_back(column);
    }
    static const std::regex runs("0{5,}|1{5,}");
    long score = 0;
    for (const std::string& line : lines) {
        for (std::sregex_iterator run(line.begin(), line.end(), runs), end; run != end; ++run)
            score += 3 + long(run->length()) - 5;
        const std::string framed = "0000" + line + "0000";
        for (std::size_t at = 0; (at = framed.find("1011101", at)) != std::string::npos; ++at)
            if (framed.compare(at - 4, 4, "0000") == 0 || framed.compare(at + 7, 4, "0000") == 0) score += 40;
    }
    long dark = 0;
    for (std::size_t i = 0; i < m.rows(); ++i)
        for (std::size_t j = 0; j < m.rows(); ++j) {
            dark += m.dark(i, j);
            if (i + 1 < m.rows() && j + 1 < m.rows()) {
                const int sum = m.dark(i, j) + m.dark(i + 1, j) + m.dark(i, j + 1) + m.dark(i + 1, j + 1);
                score += sum == 0 || sum == 4 ? 3 : 0;
            }
        }
    const long total = long(m.rows() * m.rows());
    return score + std::labs(dark * 20 - total * 10) / total * 10;
}

TEST(QrCode, ChosenMaskHasTheLowestPenaltyOfTheEight) {
    for (const std::string code : {"01234567", "HELLO WORLD", "https://example.com/a/long/path?query=1", "Grüße"}) {
        SCOPED_TRACE(code);
        const ulvetraku::qr::plan p = ulvetraku::qr::plan_symbol(code, {});
        const ulvetraku::module_matrix chosen = ulvetraku::qr::symbol_matrix(p);
        long lowest = -1;
        for (int mask = 0; mask < 8; ++mask) {
            const long score = penalty_of(ulvetraku::qr::symbol_matrix(p, mask));
            lowest = lowest < 0 ? score : std::min(lowest, score);
        }
        EXPECT_EQ(penalty_of(chosen), lowest);
    }
}

}  // namespace
