#pragma once
// The lexical level of the text form format: white space and line ends (LF,
// CR LF or CR alone), a UTF-8 byte-order mark, identifiers, numbers, strings
// of 'quoted' parts and #nnn codes, and {hexadecimal} binary data. Keeps the
// line and column of every position for messages, and never reads beyond the
// text.
#include "platform/streaming/form_tree.h"

#include <string>
#include <string_view>

namespace lcl::form_syntax {

class lexer {
public:
    explicit lexer(std::string_view text);

    bool at_end() const { return pos_ >= text_.size(); }
    bool next_is(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
    char peek() const { return text_[pos_]; }
    void advance();  // moves past the character that stands next
    void skip_space();
    int line() const { return line_; }
    int column() const;

    // Raises EReadError at the current position.
    [[noreturn]] void fail(const std::string& what) const;
    // What stands next, for messages: 'word', '=', the byte #0, the end of the line, ...
    std::string next_thing() const;

    bool next_starts_identifier() const;
    bool next_starts_number() const;
    bool next_starts_string() const { return next_is('\'') || next_is('#'); }

    std::string identifier(std::string_view expected);
    // The identifier that stands next, not moved past; empty when none does.
    std::string_view next_identifier() const;
    // An identifier, possibly dotted ("DM.Icons16").
    std::string dotted_identifier(std::string_view expected);
    // An integer (decimal within 64 bits or $ and up to 16 hexadecimal digits) or a floating-point number.
    value number();
    // Quoted parts and #nnn codes, continued after a '+' on any later line.
    value string();
    // {hexadecimal digits}, white space anywhere between them.
    std::string binary();

private:
    void new_line_at(std::size_t pos);
    bool float_suffix_next() const;
    bool floating_point_next() const;
    void integer_part(value& v, bool negative);
    void floating_part(value& v, std::size_t start);
    void quoted(std::string& bytes);
    void code(value& v, std::uint32_t& pending_surrogate);
    bool continued();

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::size_t line_start_ = 0;
};

}  // namespace lcl::form_syntax
