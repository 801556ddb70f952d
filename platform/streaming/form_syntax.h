#pragma once
// The syntax of the platform's text form format, read into a tree before any
// component is made, so that a description with a syntax error creates nothing:
//
//   object Form1: TForm1          objects nest; properties come before children
//     Caption = 'Form1'           'quoted' text ('' for a quote) and #nnn codes
//     Position = poScreenCenter   identifiers
//     Font.Style = [fsBold]       dotted names, [sets]
//     Picture.Data = {0754...}    binary data in hexadecimal
//   end
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lcl::form_syntax {

enum class value_kind { integer, string, identifier, set, binary };

struct value {
    value_kind kind;
    std::int32_t integer = 0;
    std::string text;                // string: its bytes; identifier: its name; binary: its bytes
    std::vector<std::string> items;  // set: its identifiers and numbers, as written
};

struct property {
    int line;
    std::string name;  // possibly dotted
    value val;
};

struct object {
    int line;
    std::string name;
    std::string class_name;
    std::vector<property> properties;
    std::vector<object> children;
};

// Objects may nest this deep, the outermost counting as 1.
inline constexpr int max_depth = 64;

// The one object that the description holds; raises EReadError.
object parse(std::string_view description);

// A human name of the kind, for messages ("an integer").
std::string_view describe(value_kind kind);

}  // namespace lcl::form_syntax
