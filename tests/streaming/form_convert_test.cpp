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

std::vector<form_fixtures::Fixture> all_fixtures() {
    std::vector<form_fixtures::Fixture> all = form_fixtures::values();
    all.insert(all.end(), form_fixtures::objects().begin(), form_fixtures::objects().end());
    return all;
}

// The shape as the binary form keeps it: integers without their spelling,
// floating-point numbers as 80-bit numbers without a suffix.
std::string as_binary_keeps(std::string shape) {
    shape = std::regex_replace(shape, std::regex("hex:"), "int:");
    shape = std::regex_replace(shape, std::regex("id:false"), "id:False");
    return std::regex_replace(shape, std::regex("(float:[-0-9.e+]+)[scd]"), "$1");
}

TEST(FormConversion, TextToBinaryToTextKeepsEveryObjectAndValue) {
    for (const auto& f : all_fixtures()) {
        SCOPED_TRACE(f.what);
        const std::string binary = convert_form(f.text);
        ASSERT_TRUE(is_binary_form(binary));
        EXPECT_EQ(form_shape::of(read_binary(binary)), as_binary_keeps(f.shape));
        const std::string text = convert_form(binary);
        EXPECT_EQ(form_shape::of(parse(text)), as_binary_keeps(f.shape)) << text;
    }
}

TEST(FormConversion, BinaryToTextToBinaryGivesTheSameBytes) {
    for (const auto& f : all_fixtures()) {
        SCOPED_TRACE(f.what);
        const std::string binary = convert_form(f.text);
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

const Stream streams[] = {
    {"a 32-bit integer of a small value", std::string("\x04\x05\x00\x00\x00", 5), "int:5", std::string("\x02\x05", 2)},
    {"a single", std::string("\x0F\x00\x00\xC0\x3F", 5), "float:1.5s", std::string("\x05\x00\x00\x00\x00\x00\x00\x00\xC0\xFF\x3F", 11)},
    {"a currency", std::string("\x10\x39\x30\x00\x00\x00\x00\x00\x00", 9), "float:12345c",
     std::string("\x05\x00\x00\x00\x00\x00\x00\xE4\xC0\x0C\x40", 11)},
    {"a date", std::string("\x11\x00\x00\x00\x00\x00\x00\xF8\x3F", 9), "float:1.5d",
     std::string("\x05\x00\x00\x00\x00\x00\x00\x00\xC0\xFF\x3F", 11)},
    {"a UTF-8 string", std::string("\x14\x02\x00\x00\x00\xC3\xA4", 7), "str:\"\\xC3\\xA4\"", std::string("\x06\x02\xC3\xA4", 4)},
    {"a wide string of ASCII", std::string("\x12\x01\x00\x00\x00\x41\x00", 7), "str:\"A\"", std::string("\x06\x01\x41", 3)},
    {"a Unicode string", std::string("\x15\x01\x00\x00\x00\xE9\x00", 7), "wstr:\"\\xC3\\xA9\"",
     std::string("\x12\x01\x00\x00\x00\xE9\x00", 7)},
    {"an unsigned 64-bit integer", std::string("\x16\x01\x00\x00\x00\x00\x00\x00\x00", 9), "int:1", std::string("\x02\x01", 2)},
    {"a long string", std::string("\x0C\x01\x00\x00\x00\x61", 6), "str:\"a\"", std::string("\x06\x01\x61", 3)},
};

std::string form_with(const std::string& value) { return std::string("TPF0\x01T\x01" "A\x01P", 10) + value + std::string(2, '\0'); }

TEST(FormConversion, ReadsEveryValueTypeOfTheBinaryForm) {
    for (const Stream& s : streams) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(form_shape::of(read_binary(form_with(s.value))), "object A:T{P=" + s.shape + "}");
        EXPECT_EQ(convert_form(convert_form(form_with(s.value))), form_with(s.again));
    }
}

TEST(FormConversion, ReadsTheResourceHeaderOfBinaryDfmFiles) {
    const std::string stream = convert_form("object Form1: TForm1\n  Left = 3\nend\n");
    for (const std::string& header : {std::string("\xFF\x0A\x00TFORM1\x00\x30\x10\x00\x00\x00\x00", 16),
                                     std::string("\xFF\x0A\x00\xFF\x01\x00\x30\x10\x00\x00\x00\x00", 12)}) {
        EXPECT_EQ(form_shape::of(read_form(header + stream)), "object Form1:TForm1{Left=int:3}");
    }
}

struct BrokenStream {
    const char* what;
    std::string bytes;
    const char* message;
};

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

std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(FormConversion, WritesTheReferenceConvertersBytes) {
    const std::string oracle = FORM_ORACLE;
    if (oracle.empty())
        GTEST_SKIP() << "fpc was not found when building: install fp-compiler and fp-units-rtl to compare with the "
                        "format's reference converter";
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "form-oracle";
    std::filesystem::create_directories(folder);
    for (const auto& f : all_fixtures()) {
        if (!f.reference_reads) continue;
        SCOPED_TRACE(f.what);
        std::ofstream(folder / "in.lfm", std::ios::binary) << f.text;
        std::filesystem::remove(folder / "out.bin");
        const std::string command = oracle + " " + (folder / "in.lfm").string() + " " + (folder / "out.bin").string() + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(convert_form(f.text), file_bytes(folder / "out.bin"));
    }
}

}  // namespace
