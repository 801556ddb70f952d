/*
 * Writes the tree into out_ in one depth-first pass in the reader's layout: the signature, then
 * each object's flag byte, names, properties and children, with every list closed by a 0 byte.
 * Each value takes the narrowest form that holds it: the smallest integer width, short or long
 * strings, UTF-16 only when the value is marked wide, and the suffixed float types within their
 * range. A name over its byte limit raises EReadError at offset 0 instead of being cut.
 */
#include "platform/streaming/form_binary_writer.h"

#include "platform/streaming/binary_form.h"
#include "platform/streaming/read_error.h"
#include "platform/streaming/text_codes.h"
#include "platform/streaming/utf16.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace lcl::form_syntax {

namespace {

using namespace binary_form;

// extended writes the first 10 bytes of a long double, and those bytes are the number only in this
// format.
static_assert(LDBL_MANT_DIG == 64, "long double must be the 80-bit extended type");

class binary_writer {
public:
    std::string write(const object& root) {
        out_ += signature;
        write_object(root);
        // Moving out_ away leaves this writer empty; write_binary uses a new writer for each call.
        return std::move(out_);
    }

private:
    void byte(std::uint8_t b) { out_ += char(b); }

    void little_endian(std::uint64_t v, int bytes) {
        // Writes the lowest byte first: 0x0201 with bytes = 2 gives 01 02.
        for (int i = 0; i < bytes; ++i) byte(std::uint8_t(v >> (8 * i)));
    }

    // A name of at most `longest` bytes (255, as the format's short strings
    // hold); a longer one is refused, naming it, rather than cut.
    void short_string(std::string_view s, std::string_view what, std::size_t longest = 255) {
        if (s.size() > longest)
            throw EReadError(0, "the " + std::string(what) + " '" + std::string(s.substr(0, 32)) + "...' is " +
                                    std::to_string(s.size()) + " bytes long; it holds at most " +
                                    std::to_string(longest));
        byte(std::uint8_t(s.size()));
        out_ += s;
    }

    void integer(std::int64_t v) {
        // For example, 200 does not fit int8 and is written as va_int16 followed by C8 00.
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
        // The child position follows the flag byte with its own type byte, where the reader
        // expects it.
        if (o.has_child_position) integer(o.child_position);
        // Without flags, a length byte of 0xF0 or more would read as flags.
        short_string(o.class_name, "class name", flags ? 255 : flag_prefix - 1);
        short_string(o.name, "component name");
        write_properties(o.properties);
        for (const object& child : o.children) write_object(child);
        // This 0 byte closes the children, after the properties' own 0 byte.
        byte(va_null);
    }

    void write_properties(const std::vector<property>& properties) {
        for (const property& p : properties) {
            short_string(p.name, "property name");
            write_value(p.val);
        }
        byte(va_null);
    }

    void write_value(const value& v) {
        switch (v.kind) {
            case value_kind::integer: return integer(v.integer);
            case value_kind::floating: return floating(v);
            case value_kind::string: return string(v);
            case value_kind::identifier: return identifier(v.text);
            case value_kind::set:
                byte(va_set);
                for (const value& element : v.elements)
                    short_string(element.kind == value_kind::integer ? std::to_string(element.integer) : element.text,
                                 "set element");
                // A set ends with a 0 length byte, which is an empty short string.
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

    // A number with a suffix keeps its type (single, date, currency) where
    // the type holds it; otherwise, and without a suffix, 80-bit extended.
    void floating(const value& v) {
        const long double x = v.floating;
        // A value at or above the overflow bound would round to infinity in the narrower type, so
        // it falls through to extended.
        if (v.float_suffix == 's' && std::fabs(x) < single_overflow) return fixed(va_single, float(x));
        if (v.float_suffix == 'd' && std::fabs(x) < double_overflow) return fixed(va_date, double(x));
        // llroundl rounds to the nearest integer, so 12.6 is stored as 13. A NaN fails both
        // comparisons and is written as extended.
        if (v.float_suffix == 'c' && x > -0x1p63L && x < 0x1p63L) {
            byte(va_currency);
            return little_endian(std::uint64_t(std::llroundl(x)), 8);
        }
        extended(x);
    }

    template <typename Float>
    void fixed(std::uint8_t type, Float x) {
        byte(type);
        char bytes[sizeof x];
        std::memcpy(bytes, &x, sizeof x);
        out_.append(bytes, sizeof x);
    }

    void extended(long double x) {
        byte(va_extended);
        char bytes[sizeof x];
        std::memcpy(bytes, &x, sizeof x);
        // Only the first extended_size bytes of the long double are written.
        out_.append(bytes, extended_size);
    }

    void string(const value& v) {
        // The length field counts UTF-16 units, so a character above U+FFFF adds two units.
        if (v.wide) {
            const std::vector<std::uint16_t> units = utf16_units(v.text);
            byte(va_wstring);
            little_endian(units.size(), 4);
            for (const std::uint16_t unit : units) little_endian(unit, 2);
        } else if (v.text.size() <= 255) {
            byte(va_string);
            short_string(v.text, "string");
        } else {
            byte(va_lstring);
            little_endian(v.text.size(), 4);
            out_ += v.text;
        }
    }

    void identifier(const std::string& name) {
        // True, False and nil, as matched by same_identifier, each become a single type byte with
        // no text.
        if (same_identifier(name, "True")) return byte(va_true);
        if (same_identifier(name, "False")) return byte(va_false);
        if (same_identifier(name, "nil")) return byte(va_nil);
        byte(va_ident);
        short_string(name, "identifier");
    }

    void collection(const value& v) {
        byte(va_collection);
        for (const collection_item& item : v.items) {
            // The index is written only when the item has one; the reader tells the two cases
            // apart by whether va_list comes first.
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
