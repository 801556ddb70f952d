// MSI Plessey: the check digits of each scheme, each digit's four bits, and
// our reader reading the bars the control draws at every turn (no decoder
// installed here reads MSI).
#include "control/rendering.h"
#include "symbologies/msi.h"
#include "symbologies/symbol_readers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using ulvetraku::msi_check_kind;
using ulvetraku::Ulvetrak;

struct check_case {
    std::string code;
    msi_check_kind scheme;
    std::string check_digits;
};

const check_case check_cases[] = {
    {"1234567", ulvetraku::msi_mod10, "4"},      // the usual published example
    {"1234567", ulvetraku::msi_mod10_10, "41"},  // a second modulo-10 digit over 12345674
    {"4321", ulvetraku::msi_mod11, "4"},         // weights 2, 3, 4, 5 from the last digit: 28, 4 short of 33
    {"80523", ulvetraku::msi_mod11_10, "83"},    // the modulo-10 digit over 805238
    {"6", ulvetraku::msi_mod11, "10"},           // a check value of 10 is written as "10"
    {"6", ulvetraku::msi_mod11_10, "106"},       // and the modulo-10 digit goes over both
    {"0", ulvetraku::msi_mod10, "0"},
    {"80523", ulvetraku::msi_none, ""},
    {"80523", msi_check_kind(9), ""},  // no scheme: no check digit
};

TEST(Msi, EachSchemeAppendsItsCheckDigits) {
    for (const check_case& c : check_cases) {
        SCOPED_TRACE(c.code + " scheme " + std::to_string(int(c.scheme)));
        EXPECT_EQ(ulvetraku::encoders::msi_check_digits(c.code, c.scheme), c.check_digits);
    }
}

TEST(Msi, OurReaderVerifiesEachScheme) {
    for (const check_case& c : check_cases) {
        if (c.scheme > ulvetraku::msi_mod11_10) continue;
        SCOPED_TRACE(c.code + " scheme " + std::to_string(int(c.scheme)));
        ulvetraku::symbol_options options;
        options.msi_check = c.scheme;
        const auto reading = ulvetraku::readers::read_msi(ulvetraku::encoders::encode_msi(c.code, options), options);
        EXPECT_TRUE(reading.found);
        EXPECT_TRUE(reading.check_holds);
        EXPECT_EQ(reading.text, c.code + c.check_digits);
        if (c.scheme == ulvetraku::msi_none) continue;
        // Another last digit breaks the check.
        std::string wrong = c.code + c.check_digits;
        wrong.back() = wrong.back() == '9' ? '0' : char(wrong.back() + 1);
        ulvetraku::symbol_options unchecked = options;
        unchecked.msi_check = ulvetraku::msi_none;
        const auto broken = ulvetraku::readers::read_msi(ulvetraku::encoders::encode_msi(wrong, unchecked), options);
        EXPECT_TRUE(broken.found);
        EXPECT_FALSE(broken.check_holds);
    }
}

// Elements: "1" wide. A digit is four bits, the most significant first; a
// bit is a bar and a space, 1 a wide bar, 0 a wide space.
TEST(Msi, EachDigitIsItsFourBitsBetweenStartAndStop) {
    struct Case {
        std::string code;
        std::string pattern;
    };
    const Case cases[] = {
        {"0", "10" "01010101" "010"},
        {"1", "10" "01010110" "010"},
        {"8", "10" "10010101" "010"},
        {"9", "10" "10010110" "010"},
        {"A", "10" "01010101" "010"},  // a non-digit as 0
    };
    ulvetraku::symbol_options options;
    options.msi_check = ulvetraku::msi_none;
    for (const Case& c : cases) EXPECT_EQ(ulvetraku::encoders::encode_msi(c.code, options), c.pattern) << c.code;
}

// The elements along the line across the middle of the picture, each run of
// `narrow` pixels a narrow element and of `wide` a wide one; empty when a run is neither.
std::string elements_across(const lcl::TBitmap& picture, bool along_rows, int narrow, int wide) {
    const int length = along_rows ? picture.Width() : picture.Height();
    const int middle = (along_rows ? picture.Height() : picture.Width()) / 2;
    std::vector<std::pair<bool, int>> runs;
    for (int i = 0; i < length; ++i) {
        const bool dark = (along_rows ? picture.pixel(i, middle) : picture.pixel(middle, i)) == lcl::clBlack;
        if (runs.empty() || runs.back().first != dark) runs.push_back({dark, 0});
        ++runs.back().second;
    }
    std::string elements;
    for (std::size_t r = 1; r + 1 < runs.size(); ++r) {
        if (runs[r].second != narrow && runs[r].second != wide) return {};
        elements += runs[r].second == wide ? '1' : '0';
    }
    return elements;
}

TEST(Msi, OurReaderReadsThePictureAtEveryTurnAndRatio) {
    for (const auto turn : {ulvetraku::deg0, ulvetraku::deg90, ulvetraku::deg180, ulvetraku::deg270})
        for (const int ratio : {2, 3})
            for (const int base_size : {1, 2}) {
                SCOPED_TRACE("turn " + std::to_string(90 * turn) + ", ratio " + std::to_string(ratio) +
                             ", base size " + std::to_string(base_size));
                Ulvetrak control(nullptr);
                control.kind = ulvetraku::ul_msi;
                control.code = "80523";
                control.msi_check = ulvetraku::msi_mod11_10;
                control.rotate = turn;
                control.nw_ratio = ratio;
                control.base_size = base_size;
                const bool along_rows = turn == ulvetraku::deg0 || turn == ulvetraku::deg180;
                std::string elements =
                    elements_across(ulvetraku::render_symbol(control, 100), along_rows, base_size, base_size * ratio);
                const ulvetraku::symbol_options options = control.encoding_options();
                auto reading = ulvetraku::readers::read_msi(elements, options);
                if (!reading.found) {  // read from the other end, as a scanner does
                    std::reverse(elements.begin(), elements.end());
                    reading = ulvetraku::readers::read_msi(elements, options);
                }
                EXPECT_TRUE(reading.check_holds);
                EXPECT_EQ(reading.text, "8052383");
            }
}

}  // namespace
