#pragma once
// EReadError: a form description that cannot be read. The message names the
// line (counted from 1) and what was wrong there.
#include <stdexcept>
#include <string>

namespace lcl {

class EReadError : public std::runtime_error {
public:
    EReadError(int line, const std::string& what)
        : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line) {}
    int Line() const { return line_; }

private:
    int line_;
};

}  // namespace lcl
