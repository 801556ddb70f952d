#pragma once
// EReadError: a form description that cannot be read. The message names the
// line (counted from 1) and what was wrong there, and the column (counted in
// characters from 1) where the text reader found it. Parts of a binary form
// stream have no line (0): their messages name the byte offset instead.
#include <stdexcept>
#include <string>

namespace lcl {

class EReadError : public std::runtime_error {
public:
    EReadError(int line, const std::string& what)
        : std::runtime_error((line > 0 ? "line " + std::to_string(line) + ": " : "binary form: ") + what), line_(line) {}
    EReadError(int line, int column, const std::string& what)
        : std::runtime_error("line " + std::to_string(line) + ": " + what + " (column " + std::to_string(column) + ")"),
          line_(line),
          column_(column) {}
    static EReadError AtOffset(std::size_t offset, const std::string& what) {
        return EReadError(0, "byte offset " + std::to_string(offset) + ": " + what);
    }
    int Line() const { return line_; }
    // 0 where the error concerns a whole property or object.
    int Column() const { return column_; }

private:
    int line_;
    int column_ = 0;
};

}  // namespace lcl
