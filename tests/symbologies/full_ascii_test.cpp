// Code 39 full ASCII: every ASCII byte through its pair, read back by our
// reader; real decoders (zbarimg, ZXingReader, neither in its full ASCII
// mode) read the raw Code 39 characters, which the table below gives for
// each group of pairs.
#include "control/rendering.h"
#include "symbologies/full_ascii.h"
#include "symbologies/symbol_readers.h"
#include "tests/support/decoders.h"

#include <gtest/gtest.h>

namespace {

using ulvetraku::Ulvetrak;

TEST(Code39FullAscii, EveryAsciiByteIsReadBackWithAndWithoutTheCheckCharacter) {
    std::string all;
    for (int byte = 0; byte < 128; ++byte) all += char(byte);
    for (const bool with_check : {true, false}) {
        ulvetraku::symbol_options options;
        options.add_check_degit = with_check;
        const auto reading = ulvetraku::readers::read_code39_full_ascii(
            ulvetraku::encoders::encode_code39_full_ascii(all, options), with_check);
        EXPECT_TRUE(reading.found);
        EXPECT_TRUE(reading.check_holds);
        EXPECT_EQ(reading.text, all);
    }
}

TEST(Code39FullAscii, BytesAbove127AreLeftOut) {
    EXPECT_EQ(ulvetraku::encoders::full_ascii_characters("a\xc3\xa9" "b"), "+A+B");
}

// The raw characters a decoder reads: a row per group of the full ASCII table.
TEST(Code39FullAscii, DecodersReadThePairsAtEveryTurn) {
    struct Case {
        std::string code;
        bool add_check;
        std::string raw;
    };
    const Case cases[] = {
        {"Hello", false, "H+E+L+L+O"},              // lower case: + and the letter
        {"a", true, "+A8"},                         // the check character over the pair's characters
        {"\x01\x1a", false, "$A$Z"},                // control characters 1 to 26: $ and a letter
        {"\x1b\x1f", false, "%A%E"},                // 27 to 31: % A to E
        {"!,/:", false, "/A/L/O/Z"},                // punctuation: / and a letter
        {"$%/+", false, "/D/E/O/K"},                // Code 39's own shift characters through pairs
        {";?@[_`", false, "%F%J%V%K%O%W"},          // the other punctuation: % and a letter
        {"{~\x7f", false, "%P%S%T"},                // 123 to 127
        {"A-. 9", false, "A-. 9"},                  // Code 39's own characters stay as they are
    };
    for (const Case& c : cases)
        for (const auto turn : {ulvetraku::deg0, ulvetraku::deg90, ulvetraku::deg180, ulvetraku::deg270}) {
            SCOPED_TRACE(c.raw + ", turn " + std::to_string(90 * turn));
            Ulvetrak control(nullptr);
            control.kind = ulvetraku::ul_code39ext;
            control.code = c.code;
            control.add_check_degit = c.add_check;
            control.rotate = turn;
            const auto bitmap = test_support::with_border(ulvetraku::render_symbol(control, 100), 40);
            EXPECT_EQ(test_support::zbar_read(*bitmap, "code39"), c.raw);
            EXPECT_EQ(test_support::zxing_read(*bitmap, "Code39"), c.raw);
        }
}

}  // namespace
