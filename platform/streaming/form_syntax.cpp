#include "platform/streaming/form_syntax.h"

#include "platform/streaming/read_error.h"
#include "platform/streaming/text_codes.h"

#include <limits>

namespace lcl::form_syntax {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool is_identifier_start(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_identifier_char(char c) { return is_identifier_start(c) || is_digit(c); }
int hex_value(char c) { return is_digit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

// Reads a description from its first to its last byte, never beyond, keeping
// the line number for messages.
class parser {
public:
    explicit parser(std::string_view text) : text_(text) {}

    object description() {
        skip_space();
        expect_keyword("object");
        object root = object_after_keyword(1);
        skip_space();
        if (!at_end()) fail("text after the end of the description: " + next_thing());
        return root;
    }

private:
    bool at_end() const { return pos_ >= text_.size(); }
    bool next_is(char c) const { return !at_end() && text_[pos_] == c; }
    void advance() {
        if (text_[pos_] == '\n') ++line_;
        ++pos_;
    }
    void skip_space() {
        while (!at_end() && is_space(text_[pos_])) advance();
    }
    [[noreturn]] void fail(const std::string& what) const { throw EReadError(line_, what); }

    // What stands next, for messages.
    std::string next_thing() const {
        if (at_end()) return "the end of the description";
        if (!is_identifier_char(text_[pos_])) return describe_byte(text_[pos_]);
        std::size_t end = pos_;
        while (end < text_.size() && is_identifier_char(text_[end])) ++end;
        return "'" + std::string(text_.substr(pos_, end - pos_)) + "'";
    }

    std::string identifier(std::string_view expected) {
        skip_space();
        if (at_end() || !is_identifier_start(text_[pos_])) fail("expected " + std::string(expected) + ", found " + next_thing());
        const std::size_t start = pos_;
        while (!at_end() && is_identifier_char(text_[pos_])) advance();
        return std::string(text_.substr(start, pos_ - start));
    }

    void expect_keyword(std::string_view keyword) {
        if (!same_identifier(identifier("'" + std::string(keyword) + "'"), keyword))
            fail("expected '" + std::string(keyword) + "'");
    }

    void expect(char c) {
        skip_space();
        if (!next_is(c)) fail("expected '" + std::string(1, c) + "', found " + next_thing());
        advance();
    }

    object object_after_keyword(int depth) {
        object o{line_, identifier("a component name"), {}, {}, {}};
        expect(':');
        o.class_name = identifier("a class name");
        for (;;) {
            skip_space();
            if (at_end())
                fail("object '" + o.name + "' begun at line " + std::to_string(o.line) + " has no 'end'");
            const int line = line_;
            const std::string word = identifier("a property, 'object' or 'end'");
            if (same_identifier(word, "end")) return o;
            if (same_identifier(word, "object")) {
                if (depth >= max_depth) fail("objects nested more than " + std::to_string(max_depth) + " deep");
                o.children.push_back(object_after_keyword(depth + 1));
                continue;
            }
            if (!o.children.empty()) fail("property '" + word + "' after a child object: properties come first");
            o.properties.push_back(property_after_name(line, word));
        }
    }

    property property_after_name(int line, std::string name) {
        while (next_is('.')) {
            advance();
            name += '.' + identifier("a property name after '.'");
        }
        expect('=');
        return {line, std::move(name), value_here()};
    }

    value value_here() {
        skip_space();
        if (at_end()) fail("expected a value, found the end of the description");
        const char c = text_[pos_];
        if (is_digit(c) || c == '-' || c == '+' || c == '$') return {value_kind::integer, integer(), {}, {}};
        if (c == '\'' || c == '#') return {value_kind::string, 0, string(), {}};
        if (c == '[') return set();
        if (c == '{') return {value_kind::binary, 0, binary(), {}};
        if (is_identifier_start(c)) return {value_kind::identifier, 0, identifier("a value"), {}};
        fail("expected a value, found " + next_thing());
    }

    // Decimal within 32 bits, or $ and up to 8 hexadecimal digits (a 32-bit pattern).
    std::int32_t integer() {
        const bool negative = next_is('-');
        if (negative || next_is('+')) advance();
        const bool hex = next_is('$');
        if (hex) advance();
        const std::int64_t limit = hex ? 0xFFFFFFFFLL : negative ? 0x80000000LL : 0x7FFFFFFFLL;
        std::int64_t magnitude = 0;
        int digits = 0;
        while (!at_end() && (hex ? is_hex_digit(text_[pos_]) : is_digit(text_[pos_]))) {
            magnitude = magnitude * (hex ? 16 : 10) + (hex ? hex_value(text_[pos_]) : text_[pos_] - '0');
            if (magnitude > limit) fail("integer out of the 32-bit range");
            ++digits;
            advance();
        }
        if (digits == 0 || (!at_end() && (is_identifier_char(text_[pos_]) || text_[pos_] == '.')))
            fail("malformed integer near " + next_thing());
        const std::int64_t v = negative ? -magnitude : magnitude;
        return std::int32_t(std::uint32_t(std::uint64_t(v)));
    }

    // Quoted parts and #nnn codes side by side, continued on the next line after a '+'.
    std::string string() {
        std::string bytes;
        for (;;) {
            if (next_is('\''))
                quoted(bytes);
            else if (next_is('#'))
                code(bytes);
            else if (!continued())
                return bytes;
        }
    }

    bool continued() {
        const std::size_t pos = pos_;
        const int line = line_;
        skip_space();
        if (next_is('+')) {
            advance();
            skip_space();
            if (next_is('\'') || next_is('#')) return true;
            fail("expected a string after '+', found " + next_thing());
        }
        pos_ = pos;
        line_ = line;
        return false;
    }

    void quoted(std::string& bytes) {
        advance();
        for (;;) {
            if (at_end() || text_[pos_] == '\n' || text_[pos_] == '\r') fail("unterminated string");
            if (next_is('\'')) {
                advance();
                if (!next_is('\'')) return;
            }
            bytes += text_[pos_];
            advance();
        }
    }

    void code(std::string& bytes) {
        advance();
        std::int64_t code = 0;
        int digits = 0;
        while (!at_end() && is_digit(text_[pos_])) {
            code = code * 10 + (text_[pos_] - '0');
            if (code > max_character_code) fail("character code out of range (at most #1114111)");
            ++digits;
            advance();
        }
        if (digits == 0) fail("expected the digits of a character code after '#', found " + next_thing());
        if (!append_character_code(bytes, std::uint32_t(code))) fail("character code #" + std::to_string(code) + " is a surrogate");
    }

    value set() {
        advance();
        value v{value_kind::set, 0, {}, {}};
        skip_space();
        if (next_is(']')) {
            advance();
            return v;
        }
        for (;;) {
            skip_space();
            if (!at_end() && is_digit(text_[pos_]))
                v.items.push_back(std::to_string(integer()));
            else
                v.items.push_back(identifier("a set element"));
            skip_space();
            if (next_is(']')) {
                advance();
                return v;
            }
            if (!next_is(',')) fail("expected ',' or ']' in a set, found " + next_thing());
            advance();
        }
    }

    std::string binary() {
        const int start_line = line_;
        advance();
        std::string bytes;
        int high = -1;
        for (;;) {
            if (at_end()) throw EReadError(start_line, "unterminated binary data: no closing '}'");
            const char c = text_[pos_];
            if (c == '}') break;
            if (!is_space(c)) {
                if (!is_hex_digit(c)) fail("binary data: " + describe_byte(c) + " is not a hexadecimal digit");
                if (high < 0) {
                    high = hex_value(c);
                } else {
                    bytes += char(high << 4 | hex_value(c));
                    high = -1;
                }
            }
            advance();
        }
        if (high >= 0) fail("binary data has an odd number of hexadecimal digits");
        advance();
        return bytes;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

object parse(std::string_view description) { return parser(description).description(); }

std::string_view describe(value_kind kind) {
    switch (kind) {
        case value_kind::integer: return "an integer";
        case value_kind::string: return "a string";
        case value_kind::identifier: return "an identifier";
        case value_kind::set: return "a set";
        case value_kind::binary: return "binary data";
    }
    return "a value";
}

}  // namespace lcl::form_syntax
