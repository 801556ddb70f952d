#pragma once
// The lines of a batch's input, read in blocks: each line without its end (LF
// or CRLF), a byte-order mark at the start dropped with a note, a line longer
// than any symbol can hold refused at once, and a read error an error rather
// than the end of the input.
#include <cstddef>
#include <istream>
#include <ostream>
#include <string>

namespace ulvetrak_cli {

// More bytes than any symbol can carry: every symbology takes at least 4
// modules of at least one pixel per character, and a picture at most
// 16,777,216 pixels on a side.
inline constexpr std::size_t max_code_bytes = std::size_t(1) << 22;

// Raises std::runtime_error naming the limit for a code longer than max_code_bytes; `where` starts the message.
void check_code_length(std::size_t bytes, const std::string& where);

class batch_input {
public:
    // `notes` takes the note about a byte-order mark.
    batch_input(std::istream& in, std::ostream& notes);
    // The next line; false at the end of the input. Raises std::runtime_error
    // for a read error and for a line longer than max_code_bytes (its number named).
    bool next(std::string& line);

private:
    std::istream& in_;
    std::ostream& notes_;
    std::size_t line_number_ = 0;
};

}  // namespace ulvetrak_cli
