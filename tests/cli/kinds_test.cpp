// Every kind through its descriptor, end to end: the command takes its name,
// encodes a sample code into the pattern the symbology's standard gives, the
// symbol check reads the code back, and its quiet zones are the standard's.
// A new kind adds its row here (the table must cover every kind).
#include "tests/cli/cli_fixture.h"

#include "symbologies/symbology.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using cli_fixture::result;
using cli_fixture::ulvetrak;
using ulvetraku::bar_kind;

struct kind_case {
    bar_kind kind;
    std::string name;  // the command's usual name
    std::string code;
    std::string pattern;
    std::string scanned;  // what the check reads, check characters and start/stop letters included
    ulvetraku::quiet_zone quiet;
};

const kind_case kinds[] = {
    {ulvetraku::ul_jan13, "ean13", "490123456789",
     "10100010110100111001100100100110100001001110101010100111010100001000100100100011101001011100101",
     "4901234567894", {11, 7}},
    {ulvetraku::ul_jan8, "ean8", "1234567", "1010011001001001101111010100011010101001110101000010001001110010101",
     "12345670", {7, 7}},
    {ulvetraku::ul_upc_a, "upca", "01234567890",
     "10100011010011001001001101111010100011011000101010101000010001001001000111010011100101001110101",
     "012345678905", {9, 9}},
    {ulvetraku::ul_upc_e, "upce", "0123456", "101011001100100110111101001110101110010101111010101", "01234565",
     {9, 7}},
    {ulvetraku::ul_code39, "code39", "A1", "010010100" "100001001" "100100001" "001001001" "010010100", "A1B",
     {10, 10}},
    {ulvetraku::ul_2of5std, "2of5", "12", "110" "10001" "01001" "101", "12", {10, 10}},
    {ulvetraku::ul_2of5itf, "itf", "123456", "0000" "1001000011" "1010010001" "1001110000" "100", "123456",
     {10, 10}},
    {ulvetraku::ul_codabar, "codabar", "12", "0011010" "0000110" "0001001" "0011010", "A12A", {10, 10}},
    {ulvetraku::ul_code128, "code128", "HI", "11010000100" "11000101000" "11000100010" "11001011100" "1100011101011",
     "HI", {10, 10}},
    // C over the values A 10 and B 11 is 31 (V), K over 10, 11, 31 is 36 (-); the termination bar last.
    {ulvetraku::ul_code93, "code93", "AB",
     "101011110" "110101000" "110100100" "110011010" "100101110" "101011110" "1", "AB", {10, 10}},
    // "a" is the pair +A; the check character of + (41) and A (10) is 8.
    {ulvetraku::ul_code39ext, "code39ext", "a",
     "010010100" "010001010" "100001001" "100100100" "010010100", "a", {10, 10}},
    // The published example 1234567 with its modulo-10 check digit 4; a bit a bar and a space, 1 a wide bar.
    {ulvetraku::ul_msi, "msi", "1234567",
     "10" "01010110" "01011001" "01011010" "01100101" "01100110" "01101001" "01101010" "01100101" "010",
     "12345674", {12, 12}},
    {ulvetraku::ul_gs1_128, "gs1-128", "(01)09506000134352(10)AB",
     "11010011100" "11110101110" "11001101100" "11001001000" "11000101110" "11101111010" "11011001100"
     "10011011100" "10110001110" "11011100010" "11001000100" "10111101110" "10100011000" "10001011000"
     "10011000010" "1100011101011",
     "]C1010950600013435210AB", {10, 10}},
    // The quiet zones of 10 modules and the frame's sides of 5 are inside the symbol.
    {ulvetraku::ul_itf14, "itf14", "1234567890123",
     std::string(15, '0') +
     "101011101000101011100011101110100010100011101000111000101010001010111000111010111010001110"
     "001011101000101011100011100011101010100011101" +
         std::string(15, '0'),
     "12345678901231", {0, 0}},
    // The 2-D patterns are our encoders' output, pinned; tests/symbologies/matrix_codes_test.cpp
    // has real decoders read them.
    {ulvetraku::ul_qr, "qr", "01234567",
     "111111100101101111111\n100000100111101000001\n101110101000001011101\n101110101100001011101\n"
     "101110101011101011101\n100000101000101000001\n111111101010101111111\n000000001001100000000\n"
     "101111100100101111100\n000101011010100101100\n001000110101010011111\n000010000100000111100\n"
     "000111111001010010000\n000000001011111001100\n111111100110101100000\n100000101011111000101\n"
     "101110101000100101100\n101110101100100100000\n101110101011010010100\n100000100000000110110\n"
     "111111101111010010100",
     "01234567", {4, 4}},
    {ulvetraku::ul_datamatrix, "datamatrix", "123456",
     "1010101010\n1100101101\n1100000100\n1100011101\n1100001000\n1000001111\n1110110000\n1111011001\n"
     "1001110100\n1111111111",
     "123456", {1, 1}},
};
static_assert(std::size(kinds) == ulvetraku::bar_kind_count, "every kind has its row in this table");

TEST(Kinds, EveryKindIsNamedEncodedCheckedAndQuietByItsDescriptor) {
    std::set<std::string_view> names;
    for (const kind_case& c : kinds) {
        SCOPED_TRACE(c.name);
        const ulvetraku::symbology& row = ulvetraku::symbologies[std::size_t(c.kind)];
        EXPECT_EQ(row.command_name, c.name);
        EXPECT_TRUE(names.insert(row.name).second) << "the usual name is shared: " << row.name;
        EXPECT_EQ(row.quiet.left, c.quiet.left);
        EXPECT_EQ(row.quiet.right, c.quiet.right);
        for (const std::string_view name : {row.command_name, row.identifier, row.identifier.substr(3)}) {
            const result pattern = ulvetrak({"--kind", std::string(name), "--code", c.code, "--pattern"});
            EXPECT_EQ(pattern.status, 0) << name << ": " << pattern.err;
            EXPECT_EQ(pattern.out, c.pattern + "\n") << name;
        }
        const result check = ulvetrak({"--kind", c.name, "--code", c.code, "--check-only"});
        EXPECT_EQ(check.status, 0) << check.out;
        EXPECT_EQ(check.out, "scanned: '" + c.scanned + "'\n");
    }
}

}  // namespace
