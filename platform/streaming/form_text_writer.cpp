#include "platform/streaming/form_text_writer.h"

#include "platform/streaming/binary_form.h"
#include "platform/streaming/read_error.h"
#include "platform/streaming/text_codes.h"
#include "platform/streaming/utf16.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace lcl::form_syntax {

namespace {

constexpr std::size_t hex_digits_per_line = 64;

bool identifier_char(char c, bool first) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || (!first && c >= '0' && c <= '9');
}

// Whether the name reads back as the same (dotted) identifier.
bool readable_name(std::string_view name) {
    for (std::size_t start = 0;;) {
        const std::size_t dot = std::min(name.find('.', start), name.size());
        if (dot == start) return false;
        for (std::size_t i = start; i < dot; ++i)
            if (!identifier_char(name[i], i == start)) return false;
        if (dot == name.size()) return true;
        start = dot + 1;
    }
}

// A name of the tree as the text holds it; refused where the text would read something else.
const std::string& checked_name(const std::string& name, std::string_view what, bool dotted = false) {
    const bool keyword = same_identifier(name, "end") || same_identifier(name, "object") || same_identifier(name, "inherited") ||
                         same_identifier(name, "inline");
    if (!readable_name(name) || (!dotted && name.find('.') != std::string::npos) || (keyword && what == "property name"))
        throw EReadError(0, "the " + std::string(what) + " '" + name + "' cannot be written as text");
    return name;
}

std::string indent(int depth) { return std::string(std::size_t(depth) * 2, ' '); }

locale_t c_locale() {
    static const locale_t c = newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, "C", locale_t(0));
    return c;
}

// Whether the decimal reads back as x in the number's own type: a single
// ('s') or a date ('d') is held in 32 or 64 bits in the binary form.
bool reads_back(const char* digits, long double x, char suffix) {
    const long double read = strtold_l(digits, nullptr, c_locale());
    using binary_form::double_overflow, binary_form::single_overflow;
    if (suffix == 's' && std::fabs(x) < single_overflow)
        return std::fabs(read) < single_overflow && float(read) == float(x);
    if (suffix == 'd' && std::fabs(x) < double_overflow)
        return std::fabs(read) < double_overflow && double(read) == double(x);
    return read == x;
}

// The shortest decimal that reads back as the same number, with a point or an
// exponent so that it reads back as a floating-point number, then the suffix.
std::string floating_text(long double x, char suffix) {
    if (!std::isfinite(x)) throw EReadError(0, "an infinite or undefined number has no text form");
    const locale_t previous = uselocale(c_locale());
    char digits[64];
    for (int precision = 1; precision <= 21; ++precision) {
        std::snprintf(digits, sizeof digits, "%.*LG", precision, x);
        if (reads_back(digits, x, suffix)) break;
        if (precision == 21) digits[0] = '\0';
    }
    uselocale(previous);
    if (!digits[0]) throw EReadError(0, "a number of no valid 80-bit form has no text form");
    std::string text = digits;
    if (text.find_first_of(".E") == std::string::npos) text += ".0";
    if (suffix) text += suffix;
    return text;
}

// A string with a code above 127: printable ASCII quoted, every other UTF-16 unit as a #nnn code.
std::string wide_text(const std::string& utf8) {
    std::string out;
    bool in_quotes = false;
    for (const std::uint16_t unit : utf16_units(utf8)) {
        const bool printable = unit >= 0x20 && unit < 0x7F;
        if (printable != in_quotes) out += '\'';
        in_quotes = printable;
        if (printable) {
            out += char(unit);
            if (unit == '\'') out += '\'';
        } else {
            out += '#' + std::to_string(unit);
        }
    }
    if (in_quotes) out += '\'';
    return out.empty() ? "''" : out;
}

std::string binary_text(const std::string& bytes, int depth) {
    static constexpr char digits[] = "0123456789ABCDEF";
    if (bytes.empty()) return "{}";
    std::string out = "{\n";
    out.reserve(bytes.size() * 2 + bytes.size() / 32 * std::size_t(depth * 2 + 3) + 64);
    for (std::size_t at = 0; at < bytes.size(); at += hex_digits_per_line / 2) {
        out += indent(depth + 1);
        for (std::size_t i = at; i < bytes.size() && i < at + hex_digits_per_line / 2; ++i) {
            out += digits[static_cast<unsigned char>(bytes[i]) >> 4];
            out += digits[static_cast<unsigned char>(bytes[i]) & 0xF];
        }
        out += '\n';
    }
    return out + indent(depth) + '}';
}

class text_writer {
public:
    std::string write(const object& root) {
        write_object(root, 0);
        return std::move(out_);
    }

private:
    void write_object(const object& o, int depth) {
        static constexpr const char* keywords[] = {"object ", "inherited ", "inline "};
        out_ += indent(depth) + keywords[int(o.kind)];
        const std::string& class_name = checked_name(o.class_name, "class name");
        out_ += o.name.empty() ? class_name : checked_name(o.name, "component name") + ": " + class_name;
        if (o.has_child_position) out_ += " [" + std::to_string(o.child_position) + ']';
        out_ += '\n';
        write_properties(o.properties, depth + 1);
        for (const object& child : o.children) write_object(child, depth + 1);
        out_ += indent(depth) + "end\n";
    }

    void write_properties(const std::vector<property>& properties, int depth) {
        for (const property& p : properties) {
            out_ += indent(depth) + checked_name(p.name, "property name", true) + " = ";
            write_value(p.val, depth);
            out_ += '\n';
        }
    }

    void write_value(const value& v, int depth) {
        switch (v.kind) {
            case value_kind::integer: out_ += std::to_string(v.integer); return;
            case value_kind::floating: out_ += floating_text(v.floating, v.float_suffix); return;
            case value_kind::string: out_ += v.wide ? wide_text(v.text) : quoted_text(v.text); return;
            case value_kind::identifier: out_ += checked_name(v.text, "identifier", true); return;
            case value_kind::set: return set(v);
            case value_kind::list: return list(v, depth);
            case value_kind::collection: return collection(v, depth);
            case value_kind::binary: out_ += binary_text(v.text, depth); return;
        }
    }

    void set(const value& v) {
        out_ += '[';
        for (std::size_t i = 0; i < v.elements.size(); ++i) {
            if (i) out_ += ", ";
            const value& e = v.elements[i];
            out_ += e.kind == value_kind::integer ? std::to_string(e.integer) : checked_name(e.text, "set element");
        }
        out_ += ']';
    }

    void list(const value& v, int depth) {
        if (v.elements.empty()) {
            out_ += "()";
            return;
        }
        out_ += "(\n";
        for (const value& element : v.elements) {
            out_ += indent(depth + 1);
            write_value(element, depth + 1);
            out_ += '\n';
        }
        out_ += indent(depth) + ')';
    }

    void collection(const value& v, int depth) {
        out_ += '<';
        for (const collection_item& item : v.items) {
            out_ += '\n' + indent(depth + 1);
            if (item.has_index) out_ += '[' + std::to_string(item.index) + "] ";
            out_ += "item\n";
            write_properties(item.properties, depth + 2);
            out_ += indent(depth + 1) + "end";
        }
        out_ += '>';
    }

    std::string out_;
};

}  // namespace

std::string write_text(const object& root) { return text_writer().write(root); }

}  // namespace lcl::form_syntax
