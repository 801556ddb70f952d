#pragma once
// What the symbol check found on the lines of a batch: a refused line gets
// no output; the first messages are printed by line, then how many more
// there were, then the counts. Shared by the threads of a batch.
#include "cli/command_line.h"
#include "control/ulvetraku.h"

#include <cstddef>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ulvetrak_cli {

// A batch prints this many messages by line, then how many more there were.
inline constexpr std::size_t listed_messages = 20;

// The line after the first listed_messages of `total`: "ulvetrak: 5 more messages"; nothing when none were left out.
void print_left_out(std::ostream& err, std::size_t total);

class line_findings {
public:
    explicit line_findings(const command& options) : options_(options) {}

    // Checks the line's symbol as the control drew it and keeps what the
    // check found; true when the line gets its output.
    bool accept(std::size_t line, const ulvetraku::Ulvetrak& control);

    // The messages and the summary, `written` outputs called `noun`s ("file", "page").
    void print(std::ostream& err, std::size_t written, std::string_view noun);

    std::size_t refused() const { return refused_; }

private:
    const command& options_;
    std::mutex mutex_;
    std::vector<std::pair<std::size_t, std::string>> messages_;  // by 1-based line number
    std::size_t refused_ = 0, warned_ = 0;
};

}  // namespace ulvetrak_cli
