/*
 * Checks convert_form, which turns a text description into the binary form and a binary form back
 * into text, choosing the direction from its input, so two calls make a round trip. The shared
 * fixtures must keep their tree through text to binary to text, and their bytes through binary to
 * text to binary. Tables of hand-built binary values cover types that text does not produce, and
 * these must survive the trip too. Broken streams, and names the binary form cannot hold, must
 * throw lcl::EReadError with a message naming the byte offset or the name. When a reference
 * converter was found at build time, its output bytes are compared as well.
 */
#include "platform/streaming/form_binary_reader.h"
#include "platform/streaming/form_binary_writer.h"
#include "platform/streaming/form_convert.h"
#include "platform/streaming/form_syntax.h"
#include "platform/streaming/form_text_writer.h"
#include "platform/streaming/read_error.h"
#include "tests/streaming/form_fixtures.h"
#include "tests/streaming/form_shape.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

using namespace lcl::form_syntax;

// Copies the value fixtures and appends the object fixtures into one fresh vector. Calling
// objects() twice for the insert range works because it returns the same static vector each time,
// so both iterators belong to one container.
std::vector<form_fixtures::Fixture> all_fixtures() {
    std::vector<form_fixtures::Fixture> all = form_fixtures::values();
    all.insert(all.end(), form_fixtures::objects().begin(), form_fixtures::objects().end());
    return all;
}

// The shape as the binary form keeps it: integers without their spelling.
std::string as_binary_keeps(std::string shape) {
    // The binary form keeps no hexadecimal spelling, so an expected "hex:16744448" becomes
    // "int:16744448" before comparing.
    shape = std::regex_replace(shape, std::regex("hex:"), "int:");
    // The lower-case identifier false comes back from the binary form as False, so the fixture
    // shaped "id:false" is expected as "id:False"; only that exact spelling is rewritten, and True
    // or nil are left as they are.
    return std::regex_replace(shape, std::regex("id:false"), "id:False");
}

TEST(FormConversion, TextToBinaryToTextKeepsEveryObjectAndValue) {
    for (const auto& f : all_fixtures()) {
        SCOPED_TRACE(f.what);
        // Text in must give binary out; the assertion stops this fixture at once otherwise, since
        // both reads below assume it.
        const std::string binary = convert_form(f.text);
        ASSERT_TRUE(is_binary_form(binary));
        // read_binary must give the same tree the text parse gives, once the spellings the binary
        // form drops are folded.
        EXPECT_EQ(form_shape::of(read_binary(binary)), as_binary_keeps(f.shape));
        const std::string text = convert_form(binary);
        // Back to text and parsed again, the tree still matches; the text is printed on failure
        // because its spelling may legitimately differ from the fixture's.
        EXPECT_EQ(form_shape::of(parse(text)), as_binary_keeps(f.shape)) << text;
    }
}

TEST(FormConversion, BinaryToTextToBinaryGivesTheSameBytes) {
    for (const auto& f : all_fixtures()) {
        SCOPED_TRACE(f.what);
        const std::string binary = convert_form(f.text);
        // Only this direction has to be byte-exact. Text passes through formatting choices, but
        // binary to text to binary must reproduce every byte.
        EXPECT_EQ(convert_form(convert_form(binary)), binary);
    }
}

// Values of the binary form that text from the IDEs does not give: each read, written as text and back.
struct Stream {
    const char* what;
    std::string value;  // type byte and value
    std::string shape;
    std::string again;  // the value as the text converts back, when it differs
};

// Each entry holds a value that binary made from text does not contain, and again is what the
// value becomes after a trip through text. For example, the 5-byte integer of value 5 returns as a
// 2-byte value, and the UTF-8 string returns as a 4-byte string. The single, currency and date
// entries return unchanged.
const Stream streams[] = {
    {"a 32-bit integer of a small value", std::string("\x04\x05\x00\x00\x00", 5), "int:5", std::string("\x02\x05", 2)},
    {"a single", std::string("\x0F\x00\x00\xC0\x3F", 5), "float:1.5s", std::string("\x0F\x00\x00\xC0\x3F", 5)},
    {"a currency", std::string("\x10\x39\x30\x00\x00\x00\x00\x00\x00", 9), "float:12345c",
     std::string("\x10\x39\x30\x00\x00\x00\x00\x00\x00", 9)},
    {"a date", std::string("\x11\x00\x00\x00\x00\x00\x00\xF8\x3F", 9), "float:1.5d",
     std::string("\x11\x00\x00\x00\x00\x00\x00\xF8\x3F", 9)},
    {"a UTF-8 string", std::string("\x14\x02\x00\x00\x00\xC3\xA4", 7), "str:\"\\xC3\\xA4\"", std::string("\x06\x02\xC3\xA4", 4)},
    {"a wide string of ASCII", std::string("\x12\x01\x00\x00\x00\x41\x00", 7), "str:\"A\"", std::string("\x06\x01\x41", 3)},
    {"a Unicode string", std::string("\x15\x01\x00\x00\x00\xE9\x00", 7), "wstr:\"\\xC3\\xA9\"",
     std::string("\x12\x01\x00\x00\x00\xE9\x00", 7)},
    {"an unsigned 64-bit integer", std::string("\x16\x01\x00\x00\x00\x00\x00\x00\x00", 9), "int:1", std::string("\x02\x01", 2)},
    {"a long string", std::string("\x0C\x01\x00\x00\x00\x61", 6), "str:\"a\"", std::string("\x06\x01\x61", 3)},
};

// Wraps one value in a minimal binary form: a 10-byte prefix starting with the signature TPF0,
// which reads as object A of class T with property P, then the value, then two zero bytes. Because
// the prefix is 10 bytes, a value's type byte always sits at offset 10.
std::string form_with(const std::string& value) { return std::string("TPF0\x01T\x01" "A\x01P", 10) + value + std::string(2, '\0'); }

TEST(FormConversion, ReadsEveryValueTypeOfTheBinaryForm) {
    for (const Stream& s : streams) {
        SCOPED_TRACE(s.what);
        // read_binary must see the value as property P of object A:T, with the kind and flags
        // written out in the shape, such as a float's s, c or d suffix or a wide string.
        EXPECT_EQ(form_shape::of(read_binary(form_with(s.value))), "object A:T{P=" + s.shape + "}");
        // Two conversions pass through text, and the binary that comes back must hold again rather
        // than the original value.
        EXPECT_EQ(convert_form(convert_form(form_with(s.value))), form_with(s.again));
    }
}

// A value of every type of the binary stream, as the binary form holds it.
struct TypedValue {
    const char* what;
    std::string value;  // type byte and value
};

// Unlike the streams above, each of these must come back byte for byte through text, so text has
// to keep them exactly. They include the largest currency, a single that no short decimal gives,
// and a long string of 256 characters.
const TypedValue typed_values[] = {
    {"a single", std::string("\x0F\xCD\xCC\xCC\x3D", 5)},
    {"a single that no short decimal gives", std::string("\x0F\x01\x00\x80\x3F", 5)},
    {"a date with a fraction", std::string("\x11\x9A\x99\x99\x99\x99\x99\xB9\x3F", 9)},
    {"a negative currency", std::string("\x10\xC7\xCF\xFF\xFF\xFF\xFF\xFF\xFF", 9)},
    {"the largest currency", std::string("\x10\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 9)},
    {"an extended", std::string("\x05\x00\x00\x00\x00\x00\x00\x00\xC0\xFF\x3F", 11)},
    {"an 8-bit integer", std::string("\x02\x80", 2)},
    {"a 16-bit integer", std::string("\x03\x00\x80", 3)},
    {"a 32-bit integer", std::string("\x04\x00\x00\x00\x80", 5)},
    {"a 64-bit integer", std::string("\x13\x00\x00\x00\x00\x00\x00\x00\x80", 9)},
    {"a string", std::string("\x06\x02\xC3\xA4", 4)},
    {"a long string", "\x0C" + std::string("\x00\x01\x00\x00", 4) + std::string(256, 'x')},
    {"a wide string", std::string("\x12\x03\x00\x00\x00\xE9\x00\x3D\xD8", 9) + std::string("\x00\xDE", 2)},
    {"an identifier", std::string("\x07\x08" "alClient", 10)},
    {"True, False and nil", std::string("\x01\x09\x08\x0D\x00", 5)},
    {"a set", std::string("\x0B\x06" "fsBold" "\x08" "fsItalic" "\x00", 18)},
    {"a list of every kind", std::string("\x01\x02\x01\x0F\x00\x00\xC0\x3F\x0B\x00\x01\x00\x00", 13)},
    {"a collection", std::string("\x0E\x01\x05Width\x02\x05\x00\x02\x03\x01\x00\x00", 16)},
    {"binary data", std::string("\x0A\x03\x00\x00\x00\x00\xFF\x10", 8)},
};

TEST(FormConversion, EveryValueTypeConvertsToTextAndBackToTheSameBytes) {
    for (const TypedValue& t : typed_values) {
        SCOPED_TRACE(t.what);
        // The binary value first becomes text, which is printed on failure so the spelling that
        // lost bytes can be seen.
        const std::string text = convert_form(form_with(t.value));
        EXPECT_EQ(convert_form(text), form_with(t.value)) << text;
        // Text to binary to text must also reproduce the text, so the converter's own text is a
        // fixed point of the round trip.
        EXPECT_EQ(convert_form(convert_form(text)), text);
    }
}

TEST(FormConversion, TextOfSuffixedNumbersConvertsBackToTheSameText) {
    // The s, d and c suffixes must survive the binary round trip, and so must the plain 1.5. Each
    // number is spelled exactly as the converter writes it back, since the comparison is on text.
    for (const char* number : {"0.1s", "3.4028235E+38s", "0.1d", "45000.75d", "-12345.0c", "1.5"}) {
        SCOPED_TRACE(number);
        const std::string text = "object A: T\n  P = " + std::string(number) + "\nend\n";
        EXPECT_EQ(convert_form(convert_form(text)), text);
    }
}

TEST(FormConversion, NamesTheBinaryFormCannotHoldAreRefusedNotCut) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // 256 bytes is one past the 255 that a property name or an identifier may hold. The class name
    // is "T" plus 239 letters, 240 bytes in all, one past its limit of 239.
    const std::string long_name(256, 'P'), long_class = "T" + std::string(239, 'x');
    const Case cases[] = {
        {"a property name of 256 bytes", "object A: T\n  " + long_name + " = 1\nend\n",
         "binary form: the property name 'PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP...' is 256 bytes long; it holds at most 255"},
        {"a class name of 240 bytes", "object A: " + long_class + "\nend\n",
         "binary form: the class name 'Txxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...' is 240 bytes long; it holds at most 239"},
        {"an identifier of 256 bytes", "object A: T\n  P = " + long_name + "\nend\n",
         "binary form: the identifier 'PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP...' is 256 bytes long; it holds at most 255"},
    };
    // Each case must throw instead of cutting the name. The message quotes only the first 32 bytes
    // of the name, then '...', followed by its length and the limit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            convert_form(c.text);
            ADD_FAILURE() << "converted";
        } catch (const lcl::EReadError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // The same 240-byte class name under the inherited keyword is not refused: it converts to
    // binary and back to identical text.
    const std::string inherited = "inherited A: " + long_class + "\nend\n";
    EXPECT_EQ(convert_form(convert_form(inherited)), inherited);
}

TEST(FormConversion, ReadsTheResourceHeaderOfBinaryDfmFiles) {
    // One stream, read under each of two resource headers: a 16-byte header naming the resource
    // TFORM1, and a 12-byte one that does not name it.
    const std::string stream = convert_form("object Form1: TForm1\n  Left = 3\nend\n");
    for (const std::string& header : {std::string("\xFF\x0A\x00TFORM1\x00\x30\x10\x00\x00\x00\x00", 16),
                                     std::string("\xFF\x0A\x00\xFF\x01\x00\x30\x10\x00\x00\x00\x00", 12)}) {
        // read_form gets past either header to the stream, and the tree is the same under both.
        EXPECT_EQ(form_shape::of(read_form(header + stream)), "object Form1:TForm1{Left=int:3}");
    }
}

struct BrokenStream {
    const char* what;
    std::string bytes;
    const char* message;
};

// Offsets count from the stream's first byte. With form_with's 10-byte prefix, an unknown type
// byte is found at 10. A type byte plus a 4-byte length put the failing read at 15. A 2-byte value
// plus the two closing zeros end the form at 14, where the extra byte sits. The 70 nested list
// bytes start at 10, and the refusal names offset 74, the 65th of them.
const BrokenStream broken_streams[] = {
    {"no signature", "TPF1", "binary form: byte offset 0: expected the signature TPF0"},
    {"a stream cut in a name", std::string("TPF0\x05TFo", 8), "binary form: byte offset 5: the stream ends inside a value (5 bytes wanted)"},
    {"a length beyond the stream", form_with(std::string("\x0A\xFF\xFF\xFF\x7F", 5)),
     "binary form: byte offset 15: the stream ends inside a value (2147483647 bytes wanted)"},
    {"a wide string beyond the stream", form_with(std::string("\x12\xFF\xFF\xFF\x7F", 5)),
     "binary form: byte offset 15: the stream ends inside a string of 2147483647 characters"},
    {"an unknown value type", form_with("\x40"), "binary form: byte offset 10: unknown value type 64"},
    {"a lone surrogate", form_with(std::string("\x12\x01\x00\x00\x00\x3D\xD8", 7)),
     "binary form: byte offset 17: a string holds a UTF-16 surrogate without its pair"},
    {"no end of the properties", std::string("TPF0\x01T\x01" "A", 8), "binary form: byte offset 8: the stream ends before the form does"},
    {"bytes after the form", form_with("\x02\x01") + "x", "binary form: byte offset 14: bytes after the end of the form"},
    {"lists nested too deep", form_with(std::string(70, '\x01')), "binary form: byte offset 74: values nested more than 64 deep"},
};

// read_binary is called directly, so every error here comes from the binary reader and not from
// the direction choice in convert_form.
TEST(FormConversion, RefusesBrokenBinaryFormsNamingTheOffset) {
    for (const BrokenStream& b : broken_streams) {
        SCOPED_TRACE(b.what);
        try {
            read_binary(b.bytes);
            ADD_FAILURE() << "no error";
        } catch (const lcl::EReadError& e) {
            EXPECT_EQ(std::string(e.what()), b.message);
        }
    }
}

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string, which
// then fails the comparison.
std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(FormConversion, WritesTheReferenceConvertersBytes) {
    // FORM_ORACLE is fixed when building and is the command of the reference converter; it is
    // empty when none was found.
    const std::string oracle = FORM_ORACLE;
    if (oracle.empty())
        GTEST_SKIP() << "fpc was not found when building: install fp-compiler and fp-units-rtl to compare with the "
                        "format's reference converter";
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "form-oracle";
    std::filesystem::create_directories(folder);
    for (const auto& f : all_fixtures()) {
        // Fixtures the reference converter does not take are skipped rather than expected to fail.
        if (!f.reference_reads) continue;
        SCOPED_TRACE(f.what);
        std::ofstream(folder / "in.lfm", std::ios::binary) << f.text;
        // The previous output is removed first, so a converter run that writes nothing cannot be
        // compared against an earlier fixture's bytes.
        std::filesystem::remove(folder / "out.bin");
        // The converter's own output is discarded; only its exit status and out.bin matter.
        const std::string command = oracle + " " + (folder / "in.lfm").string() + " " + (folder / "out.bin").string() + " >/dev/null 2>&1";
        // A nonzero status stops the test, since no output bytes would exist to compare.
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(convert_form(f.text), file_bytes(folder / "out.bin"));
    }
}

}  // namespace
