// The GS1 validator over element strings, valid and invalid, each with the
// finding it gives: syntax, unknown AIs, lengths, character sets, check
// digits, dates at their edges, country codes, required and excluded pairs.
#include "symbologies/gs1/ai_table.h"
#include "symbologies/gs1/linters.h"
#include "symbologies/gs1/validator.h"

#include <gtest/gtest.h>

namespace {

using namespace ulvetraku::gs1;

struct validation_case {
    std::string text;
    std::string findings;  // each finding's position, then its message, one a line; empty: valid
};

std::string joined(const std::vector<gs1_finding>& findings) {
    std::string text;
    for (const gs1_finding& f : findings) text += std::to_string(f.position) + " " + f.message + "\n";
    return text;
}

const std::string gtin = "(01)09506000134352";

const validation_case validation_cases[] = {
    {gtin + "(17)271231(10)ABC123", ""},
    {"[01]09506000134352[10]AB(C)", ""},
    {gtin + "(10)AB\\(C\\)", ""},
    // a position after an escape counts the escape's two characters
    {gtin + "(10)A\\(B~", "19 AI (10) at position 19: character '~' at position 27 is not in GS1 character set 82 "
                          "(letters, digits and ! \" % & ' ( ) * + , - . / : ; < = > ? _)\n"},
    {"(00)106141411234567897(400)PO 1", "23 AI (400) at position 23: character ' ' at position 30 is not in GS1 "
                                        "character set 82 (letters, digits and ! \" % & ' ( ) * + , - . / : ; < = > ? _)\n"},
    // syntax
    {"", "0 the code is empty; give an element string such as (01)09506000134352\n"},
    {"0109506000134352", "1 the code does not start with an AI; write each AI in parentheses or brackets before its "
                         "data: (01)09506000134352 or [01]09506000134352\n"},
    {gtin + "(10", "19 the '(' at position 19 has no ')'; close the AI\n"},
    {gtin + "(10(11)", "19 the '(' at position 19 has no ')'; close the AI\n"},
    {gtin + ")10", "19 ')' at position 19 closes no AI; write \\) for a ')' in the data\n"},
    {"[01]09506000134352]10", "19 ']' at position 19 closes no AI; remove it\n"},
    {gtin + "(1)2", "19 AI '1' at position 19 is not 2 to 4 digits; write the AI's digits between the brackets\n"},
    {gtin + "(12A)2", "19 AI '12A' at position 19 is not 2 to 4 digits; write the AI's digits between the brackets\n"},
    // AIs and lengths
    {gtin + "(7099)1", "19 AI (7099) at position 19: no such AI in the GS1 dictionary; check the AI's digits\n"},
    {gtin + "(10)", "19 AI (10) at position 19: the AI has no data; write its data after it\n"},
    {"(01)0950600013435", "1 AI (01) at position 1: '0950600013435' is 13 characters; AI (01) takes 14\n"},
    {"(01)095060001343521", "1 AI (01) at position 1: '095060001343521' is 15 characters; AI (01) takes 14\n"},
    {gtin + "(10)ABCDEFGHIJKLMNOPQRSTU",
     "19 AI (10) at position 19: 'ABCDEFGHIJKLMNOPQRST'... is 21 characters; AI (10) takes at most 20\n"},
    {gtin + "(10)ABCDEFGHIJKLMNOPQRST", ""},
    {gtin + "(4330)001234", "19 AI (4330) at position 19: it needs AI (00) in the same symbol\n"},
    {gtin + "(423)0560", "19 AI (423) at position 19: the part at position 27 is 1 character; it takes 3\n"},
    {gtin + "(423)056276", ""},
    // character sets
    {gtin + "(10)AB~C", "19 AI (10) at position 19: character '~' at position 25 is not in GS1 character set 82 "
                        "(letters, digits and ! \" % & ' ( ) * + , - . / : ; < = > ? _)\n"},
    {"(01)0950600013435A", "1 AI (01) at position 1: character 'A' at position 18 is not a digit\n"},
    {gtin + "(10)AB\xc3\xa9", "19 AI (10) at position 19: character '\\xc3' at position 25 is not in GS1 character "
                              "set 82 (letters, digits and ! \" % & ' ( ) * + , - . / : ; < = > ? _)\n"},
    {"(8010)0950a", "1 AI (8010) at position 1: character 'a' at position 11 is not in GS1 character set 39 "
                    "(capital letters, digits and # - /)\n"},
    // check digits
    {"(01)09506000134353", "1 AI (01) at position 1: check digit '3' at position 18; the check digit is '2'\n"},
    {"(00)106141411234567890", "1 AI (00) at position 1: check digit '0' at position 22; the check digit is '7'\n"},
    {gtin + "(8013)1987654Ad4X4bL5ttr2310c2K", ""},
    {gtin + "(8013)1987654Ad4X4bL5ttr2310c2L",
     "19 AI (8013) at position 19: check characters '2L' at position 48; they are '2K'\n"},
    // dates: day 00 where allowed, month and day at their edges, 29 February
    {gtin + "(17)271200", ""},
    {gtin + "(17)271332", "19 AI (17) at position 19: '271332' is not a date (month 13)\n"},
    {gtin + "(17)270001", "19 AI (17) at position 19: '270001' is not a date (month 0)\n"},
    {gtin + "(17)270431", "19 AI (17) at position 19: '270431' is not a date (day 31 of month 4)\n"},
    {gtin + "(17)280229", ""},
    {gtin + "(17)270229", "19 AI (17) at position 19: '270229' is not a date (day 29 of month 2)\n"},
    {gtin + "(7006)270200",
     "19 AI (7006) at position 19: '270200' is not a date (day 0 of month 2; day 00 is not allowed here)\n"},
    {gtin + "(7007)270101270132", "19 AI (7007) at position 19: '270132' is not a date (day 32 of month 1)\n"},
    {gtin + "(7003)2701012460", "19 AI (7003) at position 19: '2460' is not a time (hour 24)\n"},
    {gtin + "(7003)2701012360", "19 AI (7003) at position 19: '2360' is not a time (minute 60)\n"},
    {gtin + "(7003)2701012359", ""},
    // code lists and other linters
    {gtin + "(422)999", "19 AI (422) at position 19: '999' is no ISO 3166 country code\n"},
    {gtin + "(7030)999ABC", ""},
    {"(415)9521234543213(8020)A(3911)0001", "26 AI (3911) at position 26: '000' is no ISO 4217 currency code\n"},
    {"(415)9521234543213(8020)A(3911)9781", ""},
    {"(415)9521234543213(8020)A(8007)GB82WEST12345698765432", ""},
    {"(415)9521234543213(8020)A(8007)GB82WEST12345698765433",
     "26 AI (8007) at position 26: 'GB82WEST123456987654'... is not an IBAN (its check digits do not hold)\n"},
    {gtin + "(8001)00001234500110", "19 AI (8001) at position 19: '0000' is zero; give a value above 0\n"},
    // pairs
    {"(10)ABC", "1 AI (10) at position 1: it needs AI (01), (02), (03), (8006) or (8026) in the same symbol\n"},
    {"(01)09506000134352(21)1(235)1",
     "19 AI (21) at position 19: it cannot go with AI (235) at position 24; remove one of them\n"},
    {"(00)106141411234567897(4330)001234(4331)001234",
     "23 AI (4330) at position 23: it cannot go with AI (4331) at position 35; remove one of them\n"},
    {gtin + "(3103)000100(3102)001000",
     "19 AI (3103) at position 19: it cannot go with AI (3102) at position 31; remove one of them\n"},
    {gtin + "(3103)000100(3103)000100", ""},
    {gtin + "(10)A(10)B", "24 AI (10) at position 24: AI (10) at position 19 has other data; an AI occurs with one "
                          "value only\n"},
};

TEST(Gs1Validator, EachElementStringGivesItsFindings) {
    for (const validation_case& c : validation_cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(joined(check_element_string(c.text).findings), c.findings);
    }
}

struct transmission_case {
    std::string text, transmitted, bracketed;
};

// A separator after each AI without a predefined length, unless its element is the last.
const transmission_case transmission_cases[] = {
    {gtin + "(17)271231(10)ABC123", "0109506000134352172712311" "0ABC123", gtin + "(17)271231(10)ABC123"},
    {gtin + "(10)ABC(17)271231", "0109506000134352" "10ABC\x1d" "17271231", gtin + "(10)ABC(17)271231"},
    {"[01]09506000134352[10]A(B)[21]7", "0109506000134352" "10A(B)\x1d" "217", gtin + "(10)A(B)(21)7"},
    {gtin + "(10)A\\)(21)\\(B", "0109506000134352" "10A)\x1d" "21(B", gtin + "(10)A)(21)(B"},
    {gtin + "(3103)000100(10)X", "0109506000134352" "3103000100" "10X", gtin + "(3103)000100(10)X"},
    {gtin + "(7003)2701012359(10)X", "0109506000134352" "70032701012359\x1d" "10X", gtin + "(7003)2701012359(10)X"},
};

TEST(Gs1Validator, TransmittedDataHasSeparatorsAfterVariableLengthAisOnly) {
    for (const transmission_case& c : transmission_cases) {
        SCOPED_TRACE(c.text);
        const element_string parsed = parse_element_string(c.text);
        ASSERT_FALSE(parsed.error);
        EXPECT_EQ(transmitted_data(parsed.elements), c.transmitted);
        EXPECT_EQ(bracketed_text(parsed.elements), c.bracketed);
    }
}

TEST(Gs1Table, EveryRowIsFoundByItsFirstAndLastAi) {
    for (const ai_entry& row : ai_entries()) {
        EXPECT_EQ(find_ai(row.first), &row) << row.first;
        EXPECT_EQ(find_ai(row.last), &row) << row.last;
    }
    for (const std::string_view unknown : {"04", "18", "3106", "7099", "9", "100", "", "0A", "1/", "12345"}) EXPECT_EQ(find_ai(unknown), nullptr) << unknown;
}

TEST(Gs1Linters, CheckDigitsOfGtinSsccAndGln) {
    EXPECT_EQ(check_digit("0950600013435"), '2');
    EXPECT_EQ(check_digit("10614141123456789"), '7');
    EXPECT_EQ(check_digit("952123454321"), '3');
}

}  // namespace
