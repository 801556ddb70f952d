#pragma once
// The tree of a form description as both the text and the binary form format
// hold it: objects with their flags, properties with values of every kind the
// formats know. Readers build it before any component is made; writers and
// converters turn it back into either format.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lcl::form_syntax {

enum class value_kind { integer, floating, string, identifier, set, list, collection, binary };

struct property;
struct collection_item;

struct value {
    value() = default;
    explicit value(value_kind k);

    value_kind kind = value_kind::integer;
    bool hexadecimal = false;  // integer: written as $hex (a bit pattern may fill the 32 bits)
    bool wide = false;         // string: holds a character code above 127 (UTF-16 in the binary form)
    char float_suffix = 0;     // floating: 's' single, 'c' currency (in ten-thousandths), 'd' date, or 0
    std::int64_t integer = 0;
    long double floating = 0;
    std::string text{};          // string: its UTF-8 bytes; identifier: its (dotted) name; binary: its bytes
    std::vector<value> elements{};  // set: identifiers or bit numbers as written; list: its values
    std::vector<collection_item> items;  // collection
};

struct property {
    int line;
    std::string name;  // possibly dotted
    value val;
};

struct collection_item {
    int line;
    bool has_index = false;  // written as [n] item
    std::int64_t index = 0;
    std::vector<property> properties{};
};

inline value::value(value_kind k) : kind(k) {}

// A value of a kind given by its text (an identifier, binary data, a string).
inline value with_text(value_kind kind, std::string text) {
    value v{kind};
    v.text = std::move(text);
    return v;
}

// How an object is introduced: object, inherited (from the ancestor's description) or inline (a frame).
enum class object_kind { plain, inherited, inline_frame };

struct object {
    int line;
    std::string name{};  // empty for an unnamed object
    std::string class_name{};
    object_kind kind = object_kind::plain;
    bool has_child_position = false;  // written as [n] after the class
    std::int64_t child_position = 0;
    std::vector<property> properties{};
    std::vector<object> children{};
};

// Objects, and values inside values, may nest this deep, the outermost counting as 1.
inline constexpr int max_depth = 64;

// A human name of the kind, for messages ("an integer").
std::string_view describe(value_kind kind);

}  // namespace lcl::form_syntax
