/*
 * Builds the two shared fixture tables. One holds single values, each set as property P of object
 * A of class T; the other holds whole objects with their keywords, names, child positions,
 * byte-order mark and line ends. Each fixture pairs a description's text with the form_shape
 * string that parsing it must give, plus a flag saying whether the reference converter accepts it.
 * Both tables are function-local statics, built once on first call and returned by reference, so
 * every caller sees the same vectors.
 */
#include "tests/streaming/form_fixtures.h"

namespace form_fixtures {

namespace {

// Wraps a value in the one-property object and in its shape. For example, value("a decimal
// integer", "12", "int:12") gives the text "object A: T\n  P = 12\nend\n" and the shape "object
// A:T{P=int:12}". reference_reads defaults to true; it is passed false for spellings the reference
// converter does not take or does not keep, such as a leading '+', suffixed numbers, sets of bit
// numbers and indexed collection items.
Fixture value(const char* what, const std::string& text, const std::string& shape, bool reference_reads = true) {
    return {what, "object A: T\n  P = " + text + "\nend\n", "object A:T{P=" + shape + "}", reference_reads};
}

}  // namespace

const std::vector<Fixture>& values() {
    // The shapes fix what the parser decides. A 64-bit hexadecimal pattern of all ones reads as
    // the signed -1 with its hex flag. A number with an exponent reads as a float even without a
    // point. A doubled quote becomes one quote. A '#' code of 128 or more makes the string wide,
    // kept as UTF-8, while quoted UTF-8 stays a plain string. Two surrogate codes join into one
    // character of four UTF-8 bytes. Identifiers keep their letter case.
    static const std::vector<Fixture> all = {
        value("a decimal integer", "12", "int:12"),
        value("a negative integer", "-129", "int:-129"),
        value("a signed positive integer", "+7", "int:7", false),
        value("a 16-bit integer", "-32768", "int:-32768"),
        value("a 32-bit integer", "2147483647", "int:2147483647"),
        value("the largest 64-bit integer", "9223372036854775807", "int:9223372036854775807"),
        value("the smallest 64-bit integer", "-9223372036854775808", "int:-9223372036854775808"),
        value("a hexadecimal integer", "$00FF8000", "hex:16744448"),
        value("a hexadecimal pattern of 32 bits", "$FFFFFFFF", "hex:4294967295"),
        value("a hexadecimal pattern of 64 bits", "$FFFFFFFFFFFFFFFF", "hex:-1"),
        value("a fraction", "0.5", "float:0.5"),
        value("an exponent", "1.5E+002", "float:150"),
        value("a negative exponent", "-2.5e-1", "float:-0.25"),
        value("an exponent without a point", "1e3", "float:1000"),
        // The reference converter writes these as 80-bit numbers, losing their type.
        value("a currency number", "12345c", "float:12345c", false),
        value("a single-precision number", "1.5s", "float:1.5s", false),
        value("a date", "45000.75d", "float:45000.75d", false),
        value("a quoted string", "'Form1'", "str:\"Form1\""),
        value("a doubled quote", "'It''s'", "str:\"It's\""),
        value("an empty string", "''", "str:\"\""),
        value("control codes between parts", "'a'#13#10'b'", "str:\"a\\x0D\\x0Ab\""),
        value("DEL", "#127", "str:\"\\x7F\""),
        value("UTF-8 in quotes", "'Gr\xC3\xB6\xC3\x9F" "e'", "str:\"Gr\\xC3\\xB6\\xC3\\x9Fe\""),
        value("codes 128 to 255 as code points", "'Gr'#246#223'e'", "wstr:\"Gr\\xC3\\xB6\\xC3\\x9Fe\""),
        value("a code of three UTF-8 bytes", "#34920#31034", "wstr:\"\\xE8\\xA1\\xA8\\xE7\\xA4\\xBA\""),
        value("a surrogate pair", "#55357#56832", "wstr:\"\\xF0\\x9F\\x98\\x80\""),
        value("parts joined across lines", "'abc' +\n    'def' + #33", "str:\"abcdef!\""),
        value("a long string", "'" + std::string(300, 'x') + "'", "str:\"" + std::string(300, 'x') + "\""),
        value("an identifier", "alClient", "id:alClient"),
        value("True", "True", "id:True"),
        value("false in lower case", "false", "id:false"),
        value("nil", "nil", "id:nil"),
        value("a dotted reference", "DM.Icons16", "id:DM.Icons16"),
        value("an empty set", "[]", "[]"),
        value("a set", "[fsBold, fsItalic]", "[id:fsBold id:fsItalic]"),
        value("a set of bit numbers", "[0, 31]", "[int:0 int:31]", false),
        value("an empty list", "()", "()"),
        value("a list of strings over lines", "(\n    'a'\n    'b'\n  )", "(str:\"a\" str:\"b\")"),
        value("a list of integers", "( 480 300 )", "(int:480 int:300)"),
        value("a list of every kind, nested", "(1 (2.5 ('x' ())) [a] <> {00} Foo)",
              "(int:1 (float:2.5 (str:\"x\" ())) [id:a] <> bin:\\x00 id:Foo)"),
        value("an empty collection", "<>", "<>"),
        value("a collection", "<\n    item\n      Width = 5\n      Title.Caption = 'x'\n    end\n    item\n    end>",
              "<item{Width=int:5 Title.Caption=str:\"x\"} item{}>"),
        value("a collection in a collection", "<item Columns = <item Width = 1 end> end>",
              "<item{Columns=<item{Width=int:1}>}>"),
        value("collection items with indexes", "<[0] item end [1] item X = 2 end>", "<[0]item{} [1]item{X=int:2}>", false),
        value("binary data", "{00FF7f}", "bin:\\x00\\xFF\\x7F"),
        value("binary data over lines", "{\n    0A0B\n    0C\n  }", "bin:\\x0A\\x0B\\x0C"),
        value("empty binary data", "{}", "bin:"),
    };
    // The static lives until the program ends, so callers may hold references and iterators into
    // it.
    return all;
}

// Whole descriptions rather than wrapped values, each accepted by the reference converter. An
// unnamed child shows in its shape as an empty name before the colon, as in "object :TPanel{}".
const std::vector<Fixture>& objects() {
    // Shapes write keywords in lower case and drop the text's spacing and line ends, so keywords
    // in any case and every line-end variant must all give the same tree.
    static const std::vector<Fixture> all = {
        {"a named object", "object Form1: TForm1\nend\n", "object Form1:TForm1{}", true},
        {"an unnamed child", "object Form1: TForm1\n  object TPanel\n  end\nend\n", "object Form1:TForm1{object :TPanel{}}", true},
        {"inherited and inline with child positions",
         "inherited Form2: TForm2\n  inherited Panel1: TPanel [1]\n    Top = 3\n  end\n  inline Frame1: TFrame1 [0]\n  end\nend\n",
         "inherited Form2:TForm2{inherited Panel1:TPanel[1]{Top=int:3} inline Frame1:TFrame1[0]{}}", true},
        {"keywords in any case", "OBJECT A: T\n  Inherited B: T\n  END\nEnd\n", "object A:T{inherited B:T{}}", true},
        {"dotted property names", "object A: T\n  Font.Style = []\n  X.Y.Z = 1\nend\n", "object A:T{Font.Style=[] X.Y.Z=int:1}", true},
        {"properties then nested children",
         "object A: T\n  X = 1\n  object B: T\n    object C: T\n      Y = 'c'\n    end\n  end\n  object D: T\n  end\nend\n",
         "object A:T{X=int:1 object B:T{object C:T{Y=str:\"c\"}} object D:T{}}", true},
        {"a byte-order mark", "\xEF\xBB\xBFobject A: T\n  X = 1\nend\n", "object A:T{X=int:1}", true},
        {"CR LF line ends", "object A: T\r\n  X = 'a' +\r\n    'b'\r\nend\r\n", "object A:T{X=str:\"ab\"}", true},
        {"CR line ends", "object A: T\r  X = (\r    1\r  )\rend\r", "object A:T{X=(int:1)}", true},
        {"tabs and no final line end", "object A: T\n\tX\t=\t1\nend", "object A:T{X=int:1}", true},
    };
    return all;
}

}  // namespace form_fixtures
