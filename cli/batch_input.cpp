#include "cli/batch_input.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string_view>

namespace ulvetrak_cli {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// The reason reading stopped early, or "" at the end of the input.
std::string read_error(const std::istream& in) {
    const bool failed = in.bad() || (&in == &std::cin && std::ferror(stdin));
    return failed ? std::string(errno ? std::strerror(errno) : "read error") : std::string();
}

}  // namespace

void check_code_length(std::size_t bytes, const std::string& where) {
    if (bytes > max_code_bytes)
        throw std::runtime_error(where + "the code is longer than " + std::to_string(max_code_bytes) +
                                 " bytes, more than any symbol can carry; give a shorter code");
}

batch_input::batch_input(std::istream& in, std::ostream& notes) : in_(in), notes_(notes) {}

bool batch_input::next(std::string& line) {
    line.clear();
    std::streambuf& buffer = *in_.rdbuf();
    errno = 0;
    bool any = false;
    try {
        for (int c; (c = buffer.sbumpc()) != std::char_traits<char>::eof();) {
            any = true;
            if (c == '\n') break;
            line += char(c);
            if (line.size() > max_code_bytes) check_code_length(line.size(), "line " + std::to_string(line_number_ + 1) + ": ");
        }
    } catch (const std::ios_base::failure& e) {
        throw std::runtime_error("--batch: cannot read line " + std::to_string(line_number_ + 1) + ": " + e.code().message());
    }
    if (!any) {
        in_.setstate(std::ios::eofbit);
        if (const std::string error = read_error(in_); !error.empty())
            throw std::runtime_error("--batch: cannot read line " + std::to_string(line_number_ + 1) + ": " + error);
        return false;
    }
    if (line.ends_with('\r')) line.pop_back();
    if (++line_number_ == 1 && line.starts_with(byte_order_mark)) {
        line.erase(0, byte_order_mark.size());
        notes_ << "ulvetrak: note: the input starts with a byte-order mark (EF BB BF), which is left out\n";
    }
    return true;
}

}  // namespace ulvetrak_cli
