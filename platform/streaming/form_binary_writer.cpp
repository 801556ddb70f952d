#include "platform/streaming/form_binary_writer.h"

#include "platform/streaming/binary_form.h"
#include "platform/streaming/text_codes.h"
#include "platform/streaming/utf16.h"

#include <cfloat>
#include <cstring>

namespace lcl::form_syntax {

namespace {

using namespace binary_form;

static_assert(LDBL_MANT_DIG == 64, "long double must be the 80-bit extended type");

class binary_writer {
public:
    std::string write(const object& root) {
        out_ += signature;
        write_object(root);
        return std::move(out_);
    }

private:
    void byte(std::uint8_t b) { out_ += char(b); }

    void little_endian(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) byte(std::uint8_t(v >> (8 * i)));
    }

    // At most 255 bytes, as the format's short strings hold.
    void short_string(std::string_view s) {
        s = s.substr(0, 255);
        byte(std::uint8_t(s.size()));
        out_ += s;
    }

    void integer(std::int64_t v) {
        if (v >= INT8_MIN && v <= INT8_MAX) {
            byte(va_int8);
            little_endian(std::uint64_t(v), 1);
        } else if (v >= INT16_MIN && v <= INT16_MAX) {
            byte(va_int16);
            little_endian(std::uint64_t(v), 2);
        } else if (v >= INT32_MIN && v <= INT32_MAX) {
            byte(va_int32);
            little_endian(std::uint64_t(v), 4);
        } else {
            byte(va_int64);
            little_endian(std::uint64_t(v), 8);
        }
    }

    void write_object(const object& o) {
        std::uint8_t flags = o.kind == object_kind::inherited ? flag_inherited : o.kind == object_kind::inline_frame ? flag_inline : 0;
        if (o.has_child_position) flags |= flag_child_position;
        if (flags) byte(flag_prefix | flags);
        if (o.has_child_position) integer(o.child_position);
        short_string(o.class_name);
        short_string(o.name);
        write_properties(o.properties);
        for (const object& child : o.children) write_object(child);
        byte(va_null);
    }

    void write_properties(const std::vector<property>& properties) {
        for (const property& p : properties) {
            short_string(p.name);
            write_value(p.val);
        }
        byte(va_null);
    }

    void write_value(const value& v) {
        switch (v.kind) {
            case value_kind::integer: return integer(v.integer);
            case value_kind::floating: return extended(v.floating);
            case value_kind::string: return string(v);
            case value_kind::identifier: return identifier(v.text);
            case value_kind::set:
                byte(va_set);
                for (const value& element : v.elements)
                    short_string(element.kind == value_kind::integer ? std::to_string(element.integer) : element.text);
                return byte(0);
            case value_kind::list:
                byte(va_list);
                for (const value& element : v.elements) write_value(element);
                return byte(va_null);
            case value_kind::collection: return collection(v);
            case value_kind::binary:
                byte(va_binary);
                little_endian(v.text.size(), 4);
                out_ += v.text;
                return;
        }
    }

    void extended(long double x) {
        byte(va_extended);
        char bytes[sizeof x];
        std::memcpy(bytes, &x, sizeof x);
        out_.append(bytes, extended_size);
    }

    void string(const value& v) {
        if (v.wide) {
            const std::vector<std::uint16_t> units = utf16_units(v.text);
            byte(va_wstring);
            little_endian(units.size(), 4);
            for (const std::uint16_t unit : units) little_endian(unit, 2);
        } else if (v.text.size() <= 255) {
            byte(va_string);
            short_string(v.text);
        } else {
            byte(va_lstring);
            little_endian(v.text.size(), 4);
            out_ += v.text;
        }
    }

    void identifier(const std::string& name) {
        if (same_identifier(name, "True")) return byte(va_true);
        if (same_identifier(name, "False")) return byte(va_false);
        if (same_identifier(name, "nil")) return byte(va_nil);
        byte(va_ident);
        short_string(name);
    }

    void collection(const value& v) {
        byte(va_collection);
        for (const collection_item& item : v.items) {
            if (item.has_index) integer(item.index);
            byte(va_list);
            write_properties(item.properties);
        }
        byte(va_null);
    }

    std::string out_;
};

}  // namespace

std::string write_binary(const object& root) { return binary_writer().write(root); }

}  // namespace lcl::form_syntax
