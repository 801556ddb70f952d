#include "symbologies/gs1/element_string.h"

#include "symbologies/findings.h"

namespace ulvetraku::gs1 {

namespace {

constexpr char escape = '\\';

struct brackets {
    char open, close;
    bool escapes;  // "\(" and "\)" stand for data characters
};
constexpr brackets parentheses{'(', ')', true};
constexpr brackets square{'[', ']', false};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_ai(std::string_view ai) {
    if (ai.size() < 2 || ai.size() > 4) return false;
    for (const char c : ai)
        if (!is_digit(c)) return false;
    return true;
}

bool escaped_at(std::string_view text, std::size_t at, const brackets& b) {
    return b.escapes && text[at] == escape && at + 1 < text.size() &&
           (text[at + 1] == b.open || text[at + 1] == b.close);
}

syntax_error error_at(std::size_t at, std::string text) { return {at + 1, std::move(text)}; }

// Reads the data from `at` up to the next AI or the end; `element.data` gets it unescaped.
std::optional<syntax_error> read_data(std::string_view text, std::size_t& at, const brackets& b, element& e) {
    const std::size_t start = at;
    for (; at < text.size() && text[at] != b.open; ++at) {
        if (escaped_at(text, at, b)) {
            e.data += text[++at];
        } else if (text[at] == b.close) {
            return error_at(at, std::string("'") + b.close + "' at position " + std::to_string(at + 1) +
                                    " closes no AI" +
                                    (b.escapes ? "; write \\) for a ')' in the data" : "; remove it"));
        } else {
            e.data += text[at];
        }
    }
    e.written = text.substr(start, at - start);
    return std::nullopt;
}

// Reads one "(AI)data" from `at`, which is at an opening bracket.
std::optional<syntax_error> read_element(std::string_view text, std::size_t& at, const brackets& b,
                                         std::vector<element>& elements) {
    const std::size_t close = text.find(b.close, at + 1);
    const std::size_t next_open = text.find(b.open, at + 1);
    if (close == std::string_view::npos || close > next_open)
        return error_at(at, std::string("the '") + b.open + "' at position " + std::to_string(at + 1) +
                                " has no '" + b.close + "'; close the AI");
    const std::string_view ai = text.substr(at + 1, close - at - 1);
    if (!is_ai(ai))
        return error_at(at, "AI " + excerpt(ai) + " at position " + std::to_string(at + 1) +
                                " is not 2 to 4 digits; write the AI's digits between the brackets");
    element e{ai, {}, at + 1, close + 2, {}};
    at = close + 1;
    if (auto error = read_data(text, at, b, e)) return error;
    elements.push_back(std::move(e));
    return std::nullopt;
}

}  // namespace

std::size_t element::position_of(std::size_t index) const {
    if (written.size() == data.size()) return data_position + index;
    std::size_t at = 0;
    for (std::size_t i = 0; i < index && at < written.size(); ++i) at += escaped_at(written, at, parentheses) ? 2 : 1;
    return data_position + at;
}

element_string parse_element_string(std::string_view text) {
    element_string result;
    if (text.empty()) {
        result.error = syntax_error{0, "the code is empty; give an element string such as (01)09506000134352"};
        return result;
    }
    if (text[0] != parentheses.open && text[0] != square.open) {
        result.error = syntax_error{1, "the code does not start with an AI; write each AI in parentheses or "
                                       "brackets before its data: (01)09506000134352 or [01]09506000134352"};
        return result;
    }
    const brackets& b = text[0] == parentheses.open ? parentheses : square;
    for (std::size_t at = 0; at < text.size();)
        if (auto error = read_element(text, at, b, result.elements)) {
            result.error = std::move(error);
            break;
        }
    return result;
}

}  // namespace ulvetraku::gs1
