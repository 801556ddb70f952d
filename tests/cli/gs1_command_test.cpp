// GS1 data through the command: --gs1 and the kind gs1-128 draw the same
// symbol, bad element strings are refused with a finding naming the AI and
// its position and no file is written, --as-is still writes them; QR Code
// and Data Matrix with --gs1 check their element strings alike.
#include "tests/cli/cli_fixture.h"
#include "tests/support/temporary_file.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using cli_fixture::result;
using cli_fixture::ulvetrak;

const std::string gtin = "(01)09506000134352";

struct refusal_case {
    std::string code;
    std::string message;  // standard error
};

const refusal_case refusals[] = {
    {gtin + "(17)271332(10)ABC123", "ulvetrak: GS1-128: AI (17) at position 19: '271332' is not a date (month 13)\n"},
    {gtin + "(99)A(7099)1", "ulvetrak: GS1-128: AI (7099) at position 24: no such AI in the GS1 dictionary; check "
                            "the AI's digits\n"},
    {"09506000134352", "ulvetrak: GS1-128: the code does not start with an AI; write each AI in parentheses or "
                       "brackets before its data: (01)09506000134352 or [01]09506000134352\n"},
    {gtin + "(10", "ulvetrak: GS1-128: the '(' at position 19 has no ')'; close the AI\n"},
    {gtin + "(10)", "ulvetrak: GS1-128: AI (10) at position 19: the AI has no data; write its data after it\n"},
    {"(01)09506000134353", "ulvetrak: GS1-128: AI (01) at position 1: check digit '3' at position 18; the check "
                           "digit is '2'\n"},
    {gtin + "(10)ABCDEFGHIJKLMNOPQRST(21)ABCDEFGH",
     "ulvetrak: GS1-128: the element string makes 49 data characters (AIs, data and separators); a symbol holds at "
     "most 48, so split it over two\n"},
};

TEST(Gs1Command, BadElementStringsAreRefusedAndNoFileIsWritten) {
    const test_support::temporary_file file(".png");
    for (const refusal_case& c : refusals) {
        SCOPED_TRACE(c.code);
        std::filesystem::remove(file.path());
        const result r = ulvetrak({"--kind", "gs1-128", "--code", c.code, "-o", file.path()});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.message);
        EXPECT_FALSE(std::filesystem::exists(file.path()));
    }
}

struct matrix_refusal {
    std::string kind;
    std::string code;
    std::string message;  // standard error
};

// The same findings as GS1-128's, under the kind's name.
const matrix_refusal matrix_refusals[] = {
    {"qr", gtin + "(17)271332(10)ABC123", "ulvetrak: QR Code: AI (17) at position 19: '271332' is not a date (month 13)\n"},
    {"datamatrix", gtin + "(17)271332(10)ABC123",
     "ulvetrak: Data Matrix: AI (17) at position 19: '271332' is not a date (month 13)\n"},
    {"qr", gtin + "(99)A(7099)1", "ulvetrak: QR Code: AI (7099) at position 24: no such AI in the GS1 dictionary; check "
                                  "the AI's digits\n"},
    {"dm", "09506000134352", "ulvetrak: Data Matrix: the code does not start with an AI; write each AI in parentheses "
                             "or brackets before its data: (01)09506000134352 or [01]09506000134352\n"},
    {"qr", gtin + "(10", "ulvetrak: QR Code: the '(' at position 19 has no ')'; close the AI\n"},
    {"dm", "(01)09506000134353", "ulvetrak: Data Matrix: AI (01) at position 1: check digit '3' at position 18; the "
                                 "check digit is '2'\n"},
};

TEST(Gs1Command, QrCodeAndDataMatrixRefuseBadElementStringsAndWriteNothing) {
    const test_support::temporary_file file(".png");
    for (const matrix_refusal& c : matrix_refusals) {
        SCOPED_TRACE(c.kind + " " + c.code);
        std::filesystem::remove(file.path());
        const result r = ulvetrak({"--kind", c.kind, "--gs1", "--code", c.code, "-o", file.path()});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.message);
        EXPECT_FALSE(std::filesystem::exists(file.path()));
    }
}

// A 2-D symbol holds more than GS1-128's 48 data characters.
TEST(Gs1Command, QrCodeAndDataMatrixTakeLongElementStrings) {
    const std::string code = gtin + "(10)ABCDEFGHIJKLMNOPQRST(21)ABCDEFGHIJKLMNOPQRST(17)271231";
    for (const std::string kind : {"qr", "datamatrix"}) {
        const result r = ulvetrak({"--kind", kind, "--gs1", "--code", code, "--check-only"});
        EXPECT_EQ(r.status, 0) << kind << r.err;
    }
}

TEST(Gs1Command, FortyEightDataCharactersFit) {
    const result r = ulvetrak({"--gs1", "--code", gtin + "(10)ABCDEFGHIJKLMNOPQRST(21)ABCDEFG", "--check-only"});
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST(Gs1Command, GiveTheSameSymbolByEveryName) {
    const std::string code = gtin + "(10)ABC123";
    const result gs1_kind = ulvetrak({"--kind", "gs1-128", "--code", code, "--pattern"});
    ASSERT_EQ(gs1_kind.status, 0);
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--gs1"}, {"--kind", "code128", "--gs1"},
                                                {"--gs1", "--kind", "code128"}, {"--kind", "ean128"},
                                                {"--kind", "gs1_128"}, {"--kind", "ul_gs1_128", "--gs1"}}) {
        std::vector<std::string> all = args;
        all.insert(all.end(), {"--code", code, "--pattern"});
        EXPECT_EQ(ulvetrak(all).out, gs1_kind.out) << args.front();
    }
    EXPECT_NE(ulvetrak({"--kind", "code128", "--code", code, "--pattern"}).out, gs1_kind.out);
}

TEST(Gs1Command, Gs1GoesWithCode128QrCodeAndDataMatrixOnly) {
    const result r = ulvetrak({"--gs1", "--kind", "ean13", "--code", "1", "--pattern"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "ulvetrak: --gs1 puts GS1 data in Code 128, QR Code or Data Matrix; give --kind code128, "
                     "gs1-128, qr or datamatrix with it, or leave it out\n");
}

TEST(Gs1Command, AsIsWritesWhatTheControlDraws) {
    const test_support::temporary_file file(".png");
    const result r = ulvetrak({"--gs1", "--code", gtin + "(17)271332", "--as-is", "-o", file.path()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "ulvetrak: warning: GS1-128: AI (17) at position 19: '271332' is not a date (month 13)\n");
    EXPECT_TRUE(std::filesystem::exists(file.path()));
}

}  // namespace
