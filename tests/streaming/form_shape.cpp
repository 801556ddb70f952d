/*
 * Turns a parsed form tree into one line of text. Each value is written as its kind, a colon and
 * its contents. Strings and binary data show non-printable bytes as \xHH, and floats keep their
 * suffix. Each object becomes its keyword, name and class, an optional child position, and braces
 * holding its properties and then its children. Tests compare these strings, so a change in
 * spelling here changes every expected shape.
 */
#include "tests/streaming/form_shape.h"

#include <cstdio>

namespace form_shape {

using namespace lcl::form_syntax;

namespace {

std::string bytes_of(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes 0x20 to 0x7E print as themselves; every other byte, including each byte of a UTF-8
        // sequence, becomes \xHH in upper case, so a carriage return shows as \x0D.
        if (b >= 0x20 && b < 0x7F) {
            out += c;
        } else {
            char hex[8];
            // Eight characters hold the five of \xHH plus the terminator.
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        }
    }
    return out;
}

std::string properties_of(const std::vector<property>& properties) {
    std::string out;
    for (const property& p : properties) out += (out.empty() ? "" : " ") + p.name + "=" + of(p.val);
    return out;
}

}  // namespace

std::string of(const value& v) {
    switch (v.kind) {
        case value_kind::integer: return (v.hexadecimal ? "hex:" : "int:") + std::to_string(v.integer);
        case value_kind::floating: {
            char text[64];
            // Prints up to 21 significant digits with trailing zeros dropped, so 0.5 prints as 0.5
            // and 1.5E+002 as 150. A nonzero suffix character is appended, giving float:1.5s.
            std::snprintf(text, sizeof text, "float:%.21Lg", v.floating);
            return text + (v.float_suffix ? std::string(1, v.float_suffix) : "");
        }
        case value_kind::string: return (v.wide ? "wstr:\"" : "str:\"") + bytes_of(v.text) + "\"";
        case value_kind::identifier: return "id:" + v.text;
        case value_kind::binary: return "bin:" + bytes_of(v.text);
        case value_kind::set:
        case value_kind::list: {
            std::string out;
            for (const value& e : v.elements) out += (out.empty() ? "" : " ") + of(e);
            return v.kind == value_kind::set ? "[" + out + "]" : "(" + out + ")";
        }
        case value_kind::collection: {
            std::string out = "<";
            for (const collection_item& item : v.items)
                out += (out.size() > 1 ? " " : "") + (item.has_index ? "[" + std::to_string(item.index) + "]" : "") + "item{" + properties_of(item.properties) + "}";
            return out + ">";
        }
    }
    return "?";
}

std::string of(const object& o) {
    static const char* const keywords[] = {"object", "inherited", "inline"};
    // The kind's integer value indexes the keyword table.
    std::string out = std::string(keywords[int(o.kind)]) + " " + o.name + ":" + o.class_name;
    if (o.has_child_position) out += "[" + std::to_string(o.child_position) + "]";
    out += "{" + properties_of(o.properties);
    // Children follow the properties, separated by a space unless nothing has been written since
    // the opening brace.
    for (const object& child : o.children) out += (out.back() == '{' ? "" : " ") + of(child);
    return out + "}";
}

}  // namespace form_shape
