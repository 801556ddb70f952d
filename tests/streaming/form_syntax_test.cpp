/*
 * Checks lcl::form_syntax::parse on text descriptions. Every shared fixture must give its expected
 * shape, and property and child line numbers must be counted correctly after each kind of line
 * end. Each broken text must throw lcl::EReadError carrying the line, the column and a message
 * naming what was found. For errors, both the accessors and the full message text are compared,
 * and that text is built from the line, the message and the column.
 */
#include "platform/streaming/form_syntax.h"
#include "platform/streaming/read_error.h"
#include "tests/streaming/form_fixtures.h"
#include "tests/streaming/form_shape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lcl::form_syntax::parse;

TEST(FormSyntax, ReadsEveryKindOfValue) {
    for (const auto& f : form_fixtures::values()) {
        SCOPED_TRACE(f.what);
        EXPECT_EQ(form_shape::of(parse(f.text)), f.shape);
    }
}

TEST(FormSyntax, ReadsObjectsNamesKeywordsAndLineEnds) {
    for (const auto& f : form_fixtures::objects()) {
        SCOPED_TRACE(f.what);
        EXPECT_EQ(form_shape::of(parse(f.text)), f.shape);
    }
}

TEST(FormSyntax, CountsLinesAfterEveryKindOfLineEnd) {
    // The same description is built with each line end; CR LF must count as one line end, not two.
    for (const char* const end_of_line : {"\n", "\r\n", "\r"}) {
        const std::string eol = end_of_line;
        SCOPED_TRACE(int(eol.size()));
        const auto o = parse("object A: T" + eol + "  X = 1" + eol + eol + "  Y = 'a' +" + eol + "'b'" + eol + "  Z = {" + eol +
                             "00" + eol + "}" + eol + "  W = 2" + eol + "  object B: T" + eol + "  end" + eol + "end");
        ASSERT_EQ(o.properties.size(), 4u);
        EXPECT_EQ(o.properties[0].line, 2);
        EXPECT_EQ(o.properties[1].line, 4);
        EXPECT_EQ(o.properties[2].line, 6);
        EXPECT_EQ(o.properties[3].line, 9);
        EXPECT_EQ(o.children.at(0).line, 10);
    }
}

// A broken description and where and how the refusal names what was found.
struct Broken {
    const char* what;
    std::string text;
    int line;
    int column;
    const char* message;
};

const Broken broken[] = {
    {"a unit after an integer", "object A: T\n  X = 12px\nend\n", 2, 9, "malformed integer near 'px'"},
    {"a word after a number", "object A: T\n  X = 1.5em\nend\n", 2, 11, "expected the digits of an exponent, found 'm'"},
    {"an exponent without digits", "object A: T\n  X = 1.5E\nend\n", 2, 11, "expected the digits of an exponent, found the end of the line"},
    {"beyond 64 bits", "object A: T\n  X = 99999999999999999999\nend\n", 2, 27, "integer out of the 64-bit range"},
    {"a hexadecimal number of 17 digits", "object A: T\n  X = $10000000000000000\nend\n", 2, 25, "integer out of the 64-bit range"},
    {"a string cut by the line end", "object A: T\n  X = 'abc\nend\n", 2, 11,
     "unterminated string: no closing quote before the end of the line"},
    {"'+' before no string", "object A: T\n  X = 'a' +\n  Y = 1\nend\n", 3, 3, "expected a string after '+', found 'Y'"},
    {"'#' without digits", "object A: T\r\n  X = #\r\nend\r\n", 2, 8,
     "expected the digits of a character code after '#', found the end of the line"},
    {"a high surrogate alone", "object A: T\n  X = #55357'a'\nend\n", 2, 13, "character code #55357 is a surrogate without its pair"},
    {"a low surrogate alone", "object A: T\n  X = 'a'#56832\nend\n", 2, 16, "character code #56832 is a surrogate without its pair"},
    {"a code beyond Unicode", "object A: T\n  X = #1114112\nend\n", 2, 14, "character code out of range (at most #1114111)"},
    {"no '=' after a name", "object A: T\n  X 5\nend\n", 2, 5, "expected '=' after the property name 'X', found '5'"},
    {"no value", "object A: T\r  X = ?\rend\r", 2, 7, "expected a value, found '?'"},
    {"an unclosed list", "object A: T\n  X = (1 2\nend\n", 4, 1, "expected a value or ')' in a list, found the end of the description"},
    {"no 'item' in a collection", "object A: T\n  X = <foo end>\nend\n", 2, 8, "expected 'item' or '>' in a collection, found 'foo'"},
    {"an item without 'end'", "object A: T\n  X = <item>\nend\n", 2, 12, "expected a property or 'end' in a collection item, found '>'"},
    {"a set element that is a string", "object A: T\n  X = [a, 'b']\nend\n", 2, 11, "expected a set element, found '''"},
    {"not hexadecimal", "object A: T\n  X = {0G}\nend\n", 2, 9, "binary data: 'G' is not a hexadecimal digit"},
    {"a child position that is no number", "object A: T\n  object B: T [x]\n  end\nend\n", 2, 16,
     "expected the child position, found 'x'"},
    {"a misspelt keyword", "objekt A: T\nend\n", 1, 1, "expected 'object', 'inherited' or 'inline', found 'objekt'"},
    {"columns counted in characters", "object A: T\n  Caption = 'Gr\xC3\xB6\xC3\x9F" "e'?\nend\n", 2, 20,
     "expected a property, 'object' or 'end', found '?'"},
    {"columns after a byte-order mark", "\xEF\xBB\xBFobject A: T\n  X = \xC3\xA4\nend\n", 2, 7, "expected a value, found the byte #195"},
    {"UTF-16 text", std::string("\xFF\xFEo\0b\0", 6), 1, 1, "the description is UTF-16 text: save it as UTF-8"},
    {"lists nested too deep", "object A: T\n  X = " + std::string(70, '(') + "\nend\n", 2, 70, "values nested more than 64 deep"},
};

TEST(FormSyntax, RefusesBrokenTextNamingLineColumnAndWhatWasFound) {
    for (const Broken& b : broken) {
        SCOPED_TRACE(b.what);
        try {
            // Every case must throw; reaching the next line records a failure.
            parse(b.text);
            ADD_FAILURE() << "no error";
        } catch (const lcl::EReadError& e) {
            // The line and column are checked apart from the message, and the message is printed
            // when they differ.
            EXPECT_EQ(e.Line(), b.line) << e.what();
            EXPECT_EQ(e.Column(), b.column) << e.what();
            EXPECT_EQ(std::string(e.what()), "line " + std::to_string(b.line) + ": " + b.message + " (column " +
                                                 std::to_string(b.column) + ")");
        }
    }
}

}  // namespace
