#include "symbologies/gs1/element_string.h"

#include "symbologies/findings.h"

#include <algorithm>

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

// One pass over a text in one bracket form, the elements going into `result`.
class parser {
public:
    parser(std::string_view text, const brackets& b, element_string& result) : text_(text), b_(b), result_(result) {
        result_.elements.reserve(std::size_t(std::count(text.begin(), text.end(), b.open)));
    }

    // Reads one "(AI)data" from `at`, which is at an opening bracket.
    std::optional<syntax_error> read_element(std::size_t& at) {
        const std::size_t close = text_.find(b_.close, at + 1);
        if (close == std::string_view::npos || text_.substr(at + 1, close - at - 1).find(b_.open) != std::string_view::npos)
            return error_at(at, std::string("the '") + b_.open + "' at position " + std::to_string(at + 1) +
                                    " has no '" + b_.close + "'; close the AI");
        const std::string_view ai = text_.substr(at + 1, close - at - 1);
        if (!is_ai(ai))
            return error_at(at, "AI " + excerpt(ai) + " at position " + std::to_string(at + 1) +
                                    " is not 2 to 4 digits; write the AI's digits between the brackets");
        element e{ai, find_ai(ai), {}, at + 1, close + 2, {}};
        at = close + 1;
        if (auto error = read_data(at, e)) return error;
        result_.elements.push_back(e);
        return std::nullopt;
    }

private:
    // Reads the data from `at` up to the next AI or the end: a view of the
    // text, or of its unescaped copy when it holds escapes.
    std::optional<syntax_error> read_data(std::size_t& at, element& e) {
        const std::size_t start = at;
        bool escaped = false;
        for (; at < text_.size() && text_[at] != b_.open; ++at) {
            if (escaped_at(text_, at, b_)) {
                escaped = true;
                ++at;
            } else if (text_[at] == b_.close) {
                return error_at(at, std::string("'") + b_.close + "' at position " + std::to_string(at + 1) +
                                        " closes no AI" +
                                        (b_.escapes ? "; write \\) for a ')' in the data" : "; remove it"));
            }
        }
        e.written = text_.substr(start, at - start);
        e.data = escaped ? unescaped(e.written) : e.written;
        return std::nullopt;
    }

    // The data written with escapes, each escape's character alone, in the
    // result's copy (room for the whole text, made on first need).
    std::string_view unescaped(std::string_view written) {
        if (!result_.unescaped) result_.unescaped = std::make_unique<char[]>(text_.size());
        char* const begin = result_.unescaped.get() + used_;
        char* out = begin;
        for (std::size_t i = 0; i < written.size(); ++i) *out++ = written[escaped_at(written, i, b_) ? ++i : i];
        used_ += std::size_t(out - begin);
        return {begin, std::size_t(out - begin)};
    }

    std::string_view text_;
    const brackets& b_;
    element_string& result_;
    std::size_t used_ = 0;
};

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
    parser p(text, text[0] == parentheses.open ? parentheses : square, result);
    for (std::size_t at = 0; at < text.size();)
        if (auto error = p.read_element(at)) {
            result.error = std::move(error);
            break;
        }
    return result;
}

}  // namespace ulvetraku::gs1
