/*
 * Splits the text format into tokens on demand at the cursor pos_, while line_ and line_start_
 * track the position so that fail can report a line and a column counted in UTF-8 characters.
 * Numbers become 64-bit integers, decimal or $ hexadecimal, or long doubles with an optional s, c
 * or d suffix, read in the C locale. Strings join quoted parts, # codes and + continuations into
 * UTF-8. Binary data is read as hexadecimal pairs up to '}'. A UTF-8 byte-order mark is skipped,
 * and UTF-16 text is refused at construction.
 */
#include "platform/streaming/form_lexer.h"

#include "platform/streaming/read_error.h"
#include "platform/streaming/text_codes.h"

#include <array>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace lcl::form_syntax {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_identifier_start(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_identifier_char(char c) { return is_identifier_start(c) || is_digit(c); }
// A continuation byte has the form 10xxxxxx; column skips these bytes so that each UTF-8 character
// counts once.
bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

constexpr signed char not_hex = -1;
constexpr signed char blank = -2;

// Each byte's hexadecimal value; blank for white space, not_hex for the rest.
constexpr std::array<signed char, 256> hex_values = [] {
    std::array<signed char, 256> t{};
    t.fill(not_hex);
    for (int c = 0; c < 10; ++c) t[std::size_t('0' + c)] = static_cast<signed char>(c);
    for (int c = 0; c < 6; ++c) {
        t[std::size_t('a' + c)] = static_cast<signed char>(10 + c);
        t[std::size_t('A' + c)] = static_cast<signed char>(10 + c);
    }
    // White space inside binary data is skipped but still seen, so line ends can be counted.
    for (const char c : {' ', '\t', '\n', '\r', '\f', '\v'}) t[static_cast<unsigned char>(c)] = blank;
    return t;
}();

// Numbers are read with '.' as the decimal separator, whatever the program's locale.
locale_t c_locale() {
    // The locale is created once and kept for the rest of the program.
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    return c;
}

bool high_surrogate(std::uint32_t code) { return code >= 0xD800 && code <= 0xDBFF; }
bool low_surrogate(std::uint32_t code) { return code >= 0xDC00 && code <= 0xDFFF; }

}  // namespace

lexer::lexer(std::string_view text) : text_(text) {
    if (text_.substr(0, 2) == "\xFF\xFE" || text_.substr(0, 2) == "\xFE\xFF")
        fail("the description is UTF-16 text: save it as UTF-8");
    // pos_ and line_start_ both move past the mark, so the first real character is column 1.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = line_start_ = 3;
}

void lexer::advance() { ++pos_; }

bool lexer::float_suffix_next() const {
    // strchr also matches the terminating NUL, hence the separate '\0' test. The suffix must not
    // run into an identifier character, so 1.5s takes a suffix but 1.5sec does not.
    return !at_end() && std::strchr("sScCdD", text_[pos_]) && text_[pos_] != '\0' &&
           !(pos_ + 1 < text_.size() && is_identifier_char(text_[pos_ + 1]));
}

bool lexer::floating_point_next() const { return next_is('.') || next_is('e') || next_is('E') || float_suffix_next(); }

void lexer::new_line_at(std::size_t pos) {
    ++line_;
    line_start_ = pos + 1;
}

void lexer::skip_space() {
    while (pos_ < text_.size() && is_space(text_[pos_])) {
        const char c = text_[pos_];
        // \r\n counts as one line end, at the \n; a lone \r also ends a line.
        if (c == '\n' || (c == '\r' && !(pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n'))) new_line_at(pos_);
        ++pos_;
    }
}

int lexer::column() const {
    int column = 1;
    // For example, with the line 'é=1' and pos_ at '=', é is two bytes and one of them is a
    // continuation byte, so the column is 2.
    for (std::size_t i = line_start_; i < pos_ && i < text_.size(); ++i)
        if (!is_continuation(text_[i])) ++column;
    return column;
}

void lexer::fail(const std::string& what) const { throw EReadError(line_, column(), what); }

std::string lexer::next_thing() const {
    if (at_end()) return "the end of the description";
    const char c = text_[pos_];
    if (c == '\n' || c == '\r') return "the end of the line";
    if (!is_identifier_char(c)) return describe_byte(c);
    std::size_t end = pos_;
    while (end < text_.size() && is_identifier_char(text_[end])) ++end;
    return "'" + std::string(text_.substr(pos_, end - pos_)) + "'";
}

bool lexer::next_starts_identifier() const { return !at_end() && is_identifier_start(text_[pos_]); }

bool lexer::next_starts_number() const {
    if (at_end()) return false;
    const char c = text_[pos_];
    return is_digit(c) || c == '$' || c == '-' || c == '+';
}

std::string_view lexer::next_identifier() const {
    if (!next_starts_identifier()) return {};
    std::size_t end = pos_;
    while (end < text_.size() && is_identifier_char(text_[end])) ++end;
    return text_.substr(pos_, end - pos_);
}

std::string lexer::identifier(std::string_view expected) {
    skip_space();
    if (!next_starts_identifier()) fail("expected " + std::string(expected) + ", found " + next_thing());
    const std::size_t start = pos_;
    while (pos_ < text_.size() && is_identifier_char(text_[pos_])) ++pos_;
    return std::string(text_.substr(start, pos_ - start));
}

std::string lexer::dotted_identifier(std::string_view expected) {
    std::string name = identifier(expected);
    while (next_is('.')) {
        ++pos_;
        // The name after a '.' must start at the very next byte.
        if (!next_starts_identifier()) fail("expected a name after '.', found " + next_thing());
        name += '.' + identifier(expected);
    }
    return name;
}

value lexer::number() {
    value v{value_kind::integer};
    const std::size_t start = pos_;
    const bool negative = next_is('-');
    if (negative || next_is('+')) ++pos_;
    if (next_is('$')) {
        ++pos_;
        v.hexadecimal = true;
    }
    integer_part(v, negative);
    // Hexadecimal numbers never become floating point.
    if (!v.hexadecimal && floating_point_next()) floating_part(v, start);
    // A number must not run into a letter, digit or dot, so '12abc', '$1G' and '1.2.3' all fail
    // here.
    if (!at_end() && (is_identifier_char(text_[pos_]) || text_[pos_] == '.'))
        fail(std::string(v.kind == value_kind::integer ? "malformed integer" : "malformed floating-point number") + " near " +
             next_thing());
    return v;
}

void lexer::integer_part(value& v, bool negative) {
    const std::size_t start = pos_;
    const auto digit = [&](char c) { return v.hexadecimal ? hex_values[static_cast<unsigned char>(c)] >= 0 : is_digit(c); };
    while (pos_ < text_.size() && digit(text_[pos_])) ++pos_;
    const std::string_view digits = text_.substr(start, pos_ - start);
    if (digits.empty()) fail(std::string("expected the digits of a number, found ") + next_thing());
    // A decimal number followed by '.', e, E or a suffix is left to floating_part, which reads it
    // again from its sign.
    if (!v.hexadecimal && floating_point_next()) return;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, v.hexadecimal ? 16 : 10);
    // A negative decimal may reach 2^63, so -9223372036854775808 fits. Hexadecimal takes all 64
    // bits, so $FFFFFFFFFFFFFFFF reads as -1.
    const std::uint64_t limit = v.hexadecimal ? UINT64_MAX : negative ? std::uint64_t(INT64_MAX) + 1 : std::uint64_t(INT64_MAX);
    if (error != std::errc() || magnitude > limit) fail("integer out of the 64-bit range");
    // 0 - magnitude wraps in unsigned arithmetic, so a magnitude of 2^63 becomes INT64_MIN without
    // signed overflow.
    v.integer = std::int64_t(negative ? 0 - magnitude : magnitude);
}

void lexer::floating_part(value& v, std::size_t start) {
    if (next_is('.')) {
        ++pos_;
        while (pos_ < text_.size() && is_digit(text_[pos_])) ++pos_;
    }
    if (next_is('e') || next_is('E')) {
        ++pos_;
        if (next_is('+') || next_is('-')) ++pos_;
        if (at_end() || !is_digit(text_[pos_])) fail("expected the digits of an exponent, found " + next_thing());
        while (pos_ < text_.size() && is_digit(text_[pos_])) ++pos_;
    }
    v.kind = value_kind::floating;
    std::string digits(text_.substr(start, pos_ - start));
    if (digits[0] == '+') digits.erase(0, 1);
    char* end = nullptr;
    errno = 0;
    v.floating = strtold_l(digits.c_str(), &end, c_locale());
    // Only overflow to ±HUGE_VALL is an error; an underflow also sets ERANGE but keeps its tiny or
    // zero result.
    if (errno == ERANGE && (v.floating == HUGE_VALL || v.floating == -HUGE_VALL))
        fail("floating-point number out of range: " + digits);
    if (float_suffix_next()) {
        // OR-ing with 0x20 lowercases the letter, so 'S' is stored as 's'.
        v.float_suffix = char(text_[pos_] | 0x20);
        ++pos_;
    }
}

value lexer::string() {
    value v{value_kind::string};
    std::uint32_t pending_surrogate = 0;
    for (;;) {
        if (next_is('\'')) {
            // A quoted part cannot follow a high surrogate, so the loop stops and the unpaired
            // surrogate fails below.
            if (pending_surrogate) break;
            quoted(v.text);
        } else if (next_is('#')) {
            code(v, pending_surrogate);
        } else if (!continued()) {
            break;
        }
    }
    if (pending_surrogate)
        fail("character code #" + std::to_string(pending_surrogate) + " is a surrogate without its pair");
    return v;
}

bool lexer::continued() {
    // The position and line state are saved so that, when no '+' follows, the skipped space is
    // left unread.
    const std::size_t pos = pos_, line_start = line_start_;
    const int line = line_;
    skip_space();
    if (next_is('+')) {
        ++pos_;
        skip_space();
        if (next_starts_string()) return true;
        fail("expected a string after '+', found " + next_thing());
    }
    pos_ = pos;
    line_ = line;
    line_start_ = line_start;
    return false;
}

void lexer::quoted(std::string& bytes) {
    ++pos_;
    for (;;) {
        const std::size_t end = text_.find_first_of("'\n\r", pos_);
        // A string cannot span lines: a line end before the closing quote is an error.
        if (end == std::string_view::npos || text_[end] != '\'') {
            pos_ = end == std::string_view::npos ? text_.size() : end;
            fail("unterminated string: no closing quote before " + next_thing());
        }
        bytes.append(text_.substr(pos_, end - pos_));
        pos_ = end + 1;
        // Two quotes in a row stand for one quote character, and the scan goes on after them.
        if (!next_is('\'')) return;
        bytes += '\'';
        ++pos_;
    }
}

void lexer::code(value& v, std::uint32_t& pending_surrogate) {
    ++pos_;
    std::uint32_t code = 0;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && is_digit(text_[pos_])) {
        code = code * 10 + std::uint32_t(text_[pos_] - '0');
        // The check runs after each digit, so a long run of digits fails before code can overflow.
        if (code > max_character_code) fail("character code out of range (at most #1114111)");
        ++pos_;
    }
    if (pos_ == start) fail("expected the digits of a character code after '#', found " + next_thing());
    if (code > 127) v.wide = true;
    if (pending_surrogate) {
        if (!low_surrogate(code))
            fail("character code #" + std::to_string(pending_surrogate) + " is a surrogate without its pair");
        // For example, #55357#56832: (0xD83D - 0xD800) << 10 is 0xF400, 0xDE00 - 0xDC00 is 0x200,
        // and adding 0x10000 gives U+1F600.
        code = 0x10000 + ((pending_surrogate - 0xD800) << 10) + (code - 0xDC00);
        pending_surrogate = 0;
    } else if (high_surrogate(code)) {
        pending_surrogate = code;
        return;
    } else if (low_surrogate(code)) {
        fail("character code #" + std::to_string(code) + " is a surrogate without its pair");
    }
    append_character_code(v.text, code);
}

std::string lexer::binary() {
    const int start_line = line_, start_column = column();
    // '}' is found first, so the byte count is known for reserve and a missing brace is reported
    // where the data started.
    const std::size_t close = text_.find('}', pos_);
    if (close == std::string_view::npos)
        throw EReadError(start_line, start_column, "unterminated binary data: no closing '}'");
    ++pos_;
    std::string bytes;
    bytes.reserve((close - pos_) / 2);
    int high = -1;
    for (; pos_ < close; ++pos_) {
        const signed char h = hex_values[static_cast<unsigned char>(text_[pos_])];
        if (h >= 0) {
            if (high < 0) {
                high = h;
            } else {
                // A pair may be split by white space: both "4F" and "4 F" give the byte 0x4F.
                bytes += char(high << 4 | h);
                high = -1;
            }
        } else if (h == blank) {
            const char c = text_[pos_];
            // text_[pos_ + 1] stays in range because close lies after pos_.
            if (c == '\n' || (c == '\r' && text_[pos_ + 1] != '\n')) new_line_at(pos_);
        } else {
            fail("binary data: " + describe_byte(text_[pos_]) + " is not a hexadecimal digit");
        }
    }
    if (high >= 0) fail("binary data has an odd number of hexadecimal digits");
    // Steps past the closing '}'.
    ++pos_;
    return bytes;
}

}  // namespace lcl::form_syntax
