// Code 93: its check characters C and K, and real decoders (zbarimg,
// ZXingReader) reading the full ASCII text of the symbols the control draws,
// at every turn.
#include "control/rendering.h"
#include "symbologies/code93.h"
#include "symbologies/symbol_readers.h"
#include "tests/support/decoders.h"

#include <gtest/gtest.h>

namespace {

using ulvetraku::Ulvetrak;

// The nine modules of the character at a 0-based place after the start character.
std::string character_at(const std::string& pattern, std::size_t place) { return pattern.substr(9 * (place + 1), 9); }

// The nine modules of a character of the table.
std::string modules_of(char character) {
    const std::size_t value = ulvetraku::encoders::code93_characters.find(character);
    std::string modules;
    bool dark = true;
    for (const char width : ulvetraku::encoders::code93_widths[value]) {
        modules.append(std::size_t(width - '0'), dark ? '1' : '0');
        dark = !dark;
    }
    return modules;
}

TEST(Code93, CheckCharactersCAndKFollowTheData) {
    struct Case {
        std::string code;
        char c, k;  // the check characters' own characters
    };
    const Case cases[] = {
        {"TEST93", '+', '6'},  // the standard's example
        {"AB", 'V', '-'},
        {"a", '8', 'P'},  // the pair (+)A: values 46 and 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::string pattern = ulvetraku::encoders::encode_code93(c.code);
        const std::size_t data = (pattern.size() - 1) / 9 - 4;
        EXPECT_EQ(character_at(pattern, data), modules_of(c.c));
        EXPECT_EQ(character_at(pattern, data + 1), modules_of(c.k));
    }
}

TEST(Code93, EveryAsciiByteIsReadBackByOurReader) {
    std::string all;
    for (int byte = 0; byte < 128; ++byte) all += char(byte);
    const auto reading = ulvetraku::readers::read_code93(ulvetraku::encoders::encode_code93(all));
    EXPECT_TRUE(reading.found);
    EXPECT_TRUE(reading.check_holds);
    EXPECT_EQ(reading.text, all);
}

TEST(Code93, AChangedModuleBreaksTheCheck) {
    std::string pattern = ulvetraku::encoders::encode_code93("TEST93");
    // The data character T becomes another character of the same width: the check fails.
    pattern.replace(9, 9, modules_of('U'));
    const auto reading = ulvetraku::readers::read_code93(pattern);
    EXPECT_TRUE(reading.found);
    EXPECT_FALSE(reading.check_holds);
}

// zbar and ZXing both apply the shift characters and leave C and K out.
TEST(Code93, DecodersReadTheFullAsciiTextAtEveryTurn) {
    const std::string codes[] = {
        "TEST93",                // the characters of its own
        "Hello, World!",         // lower case and punctuation through the shifts
        "$%/+ -.",               // its own $ % / + beside the shifts
        "a\tb\x1b" "c",          // control characters
        "@[\\]^_`{|}~\x7f",      // the remaining pairs
    };
    for (const std::string& code : codes)
        for (const auto turn : {ulvetraku::deg0, ulvetraku::deg90, ulvetraku::deg180, ulvetraku::deg270})
            for (const int base_size : {1, 2}) {
                SCOPED_TRACE(code + ", turn " + std::to_string(90 * turn) + ", base size " + std::to_string(base_size));
                Ulvetrak control(nullptr);
                control.kind = ulvetraku::ul_code93;
                control.code = code;
                control.rotate = turn;
                control.base_size = base_size;
                const auto bitmap = test_support::with_border(ulvetraku::render_symbol(control, 100), 40);
                EXPECT_EQ(test_support::zbar_read(*bitmap, "code93"), code);
                EXPECT_EQ(test_support::zxing_read(*bitmap, "Code93"), code);
            }
}

}  // namespace
