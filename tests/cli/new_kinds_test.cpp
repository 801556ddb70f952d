// The command with the kinds and settings of the rest of the linear family:
// CODE+ADDON and --addon, --addon-gap, --msi-check, codes these kinds cannot
// carry (refused, nothing written; --as-is writes), and stored forms that
// keep addon and msi_check only when set.
#include "tests/cli/cli_fixture.h"

#include "control/ulvetraku.h"
#include "platform/streaming/form_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using cli_fixture::result;
using cli_fixture::ulvetrak;

TEST(NewKinds, CodesAreCheckedAndReadAsAScannerReadsThem) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;  // what --check-only prints
    };
    const Case cases[] = {
        // The command splits CODE+ADDON for EAN/UPC kinds; the add-on reads after a space.
        {{"--kind", "ean13", "--code", "9781234567897+51234"}, 0, "scanned: '9781234567897 51234'\n"},
        {{"--kind", "upce", "--code", "0123456", "--addon", "12"}, 0, "scanned: '01234565 12'\n"},
        {{"--kind", "upca", "--code", "01234567890+12", "--addon", "12"}, 0, "scanned: '012345678905 12'\n"},
        // Other kinds keep the "+" in their code.
        {{"--kind", "code39ext", "--code", "a+b"}, 0, "scanned: 'a+b'\n"},
        {{"--kind", "ean8", "--code", "1234567+123"}, 1,
         "error: EAN-8: the add-on '123' has 3 characters, so no add-on is drawn; give 2 or 5 digits\n"
         "scanned: '12345670'\n"},
        {{"--kind", "jan13", "--code", "978123456789+1A"}, 1,
         "error: EAN-13: 'A' at position 2 of the add-on is read as 0; add-ons hold digits only\n"
         "scanned: '9781234567897 10'\n"},
        {{"--kind", "code128", "--code", "AB", "--addon", "12"}, 1,
         "error: Code 128: the add-on '12' is not drawn: only EAN-13, EAN-8, UPC-A and UPC-E take add-ons; leave it "
         "out\nscanned: 'AB'\n"},
        {{"--kind", "code93", "--code", "caf\xc3\xa9"}, 1,
         "error: Code 93: '\\xc3' at position 4 is left out: Code 93 holds the 128 ASCII characters (bytes 0 to 127) "
         "only\nerror: Code 93: '\\xa9' at position 5 is left out: Code 93 holds the 128 ASCII characters (bytes 0 to "
         "127) only\nscanned: 'caf'\n"},
        {{"--kind", "code39-full-ascii", "--code", "\x80"}, 1,
         "error: Code 39 full ASCII: '\\x80' at position 1 is left out: Code 39 full ASCII holds the 128 ASCII "
         "characters (bytes 0 to 127) only\nscanned: ''\n"},
        {{"--kind", "msi", "--code", "12a"}, 1,
         "error: MSI: 'a' at position 3 is read as 0; MSI holds digits only\nscanned: '1206'\n"},
        {{"--kind", "msi", "--code", "6", "--msi-check", "mod11-10"}, 0, "scanned: '6106'\n"},
        {{"--kind", "msi", "--code", "6", "--msi-check", "msi_none"}, 0, "scanned: '6'\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--check-only");
        const result r = ulvetrak(args);
        EXPECT_EQ(r.status, c.status) << c.args[3];
        EXPECT_EQ(r.out, c.out) << c.args[3];
    }
}

TEST(NewKinds, ARefusedCodeWritesNothingAndAsIsWritesWhatTheControlDraws) {
    const std::filesystem::path path = testing::TempDir() + "ulvetrak-new-kinds.png";
    std::filesystem::remove(path);
    const std::vector<std::string> bad_addon{"--kind", "ean13", "--code", "978123456789+1234", "-o", path.string()};
    const result refused = ulvetrak(bad_addon);
    EXPECT_EQ(refused.status, 1);
    EXPECT_FALSE(std::filesystem::exists(path));
    std::vector<std::string> as_is = bad_addon;
    as_is.push_back("--as-is");
    EXPECT_EQ(ulvetrak(as_is).status, 0);
    EXPECT_TRUE(std::filesystem::exists(path));
    std::filesystem::remove(path);
}

TEST(NewKinds, UsageErrorsNameTheOptionAndTheChoices) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"--addon-gap", "6"}, "ulvetrak: --addon-gap: '6' is not a gap of 7 to 12 modules\n"},
        {{"--addon-gap", "13"}, "ulvetrak: --addon-gap: '13' is not a gap of 7 to 12 modules\n"},
        {{"--msi-check", "mod12"},
         "ulvetrak: --msi-check: unknown value 'mod12' (one of none mod10 mod10-10 mod11 mod11-10)\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--pattern");
        const result r = ulvetrak(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.err);
    }
}

TEST(NewKinds, TwoDifferentAddonsAreRefused) {
    const result r = ulvetrak({"--kind", "ean13", "--code", "978123456789+12", "--addon", "34", "--pattern"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("give the add-on once"), std::string::npos) << r.err;
}

// The gap before the add-on: light modules between the symbol's end guard and the add-on's start guard.
TEST(NewKinds, AddonGapIsTheLightModulesBeforeTheAddon) {
    for (const std::string gap : {"7", "12"}) {
        const result r = ulvetrak({"--kind", "ean8", "--code", "1234567+12", "--addon-gap", gap, "--pattern"});
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.out.substr(67, std::size_t(std::stoi(gap)) + 4), std::string(std::size_t(std::stoi(gap)), '0') + "1011");
        EXPECT_EQ(r.out.size(), 67 + std::size_t(std::stoi(gap)) + 20 + 1);
    }
}

TEST(NewKinds, StoredFormsKeepAddonAndMsiCheckOnlyWhenSet) {
    ulvetraku::Ulvetrak control(nullptr);
    control.SetName("Ulvetrak1");
    control.SetBounds(0, 0, 400, 80);
    const std::string by_default = lcl::WriteComponentRes(control);
    EXPECT_EQ(by_default.find("addon"), std::string::npos);
    EXPECT_EQ(by_default.find("msi_check"), std::string::npos);
    control.kind = ulvetraku::ul_jan13;
    control.code = "978123456789";
    control.addon = "51234";
    control.msi_check = ulvetraku::msi_none;
    const std::string stored = lcl::WriteComponentRes(control);
    EXPECT_NE(stored.find("addon = '51234'"), std::string::npos) << stored;
    EXPECT_NE(stored.find("msi_check = msi_none"), std::string::npos) << stored;
    const std::filesystem::path path = testing::TempDir() + "ulvetrak-new-kinds.lfm";
    std::ofstream(path, std::ios::binary) << stored;
    const result r = ulvetrak({"--form", path.string(), "--check-only"});
    EXPECT_EQ(r.out, "scanned: '9781234567897 51234'\n") << r.err;
    std::filesystem::remove(path);
}

}  // namespace
