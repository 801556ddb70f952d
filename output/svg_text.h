#pragma once
// SVG text built piece by piece without a library call per piece: text copied
// into room made ahead, numbers written there by std::to_chars (the same in
// every locale; whole numbers as they are, others in the fewest digits that
// read back exactly).
#include <algorithm>
#include <charconv>
#include <concepts>
#include <cstring>
#include <string>
#include <string_view>

namespace ulvetrak_output {

class svg_text {
public:
    explicit svg_text(std::size_t expected_size = 0) { text_.resize(expected_size); }

    svg_text& operator<<(std::string_view s) {
        std::memcpy(room(s.size()), s.data(), s.size());
        used_ += s.size();
        return *this;
    }
    svg_text& operator<<(char c) {
        *room(1) = c;
        ++used_;
        return *this;
    }
    template <std::integral Whole>
    svg_text& operator<<(Whole v) {
        return number(static_cast<long long>(v));
    }
    svg_text& operator<<(double v) { return number(v); }

    std::size_t size() const { return used_; }
    std::string take() && {
        text_.resize(used_);
        return std::move(text_);
    }

private:
    static constexpr std::size_t longest_number = 32;
    template <class Number>
    svg_text& number(Number v) {
        char* at = room(longest_number);
        used_ = std::size_t(std::to_chars(at, at + longest_number, v).ptr - text_.data());
        return *this;
    }
    char* room(std::size_t bytes) {
        if (text_.size() - used_ < bytes) text_.resize(std::max(text_.size() * 2, used_ + bytes));
        return text_.data() + used_;
    }
    std::string text_;
    std::size_t used_ = 0;
};

}  // namespace ulvetrak_output
