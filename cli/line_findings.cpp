#include "cli/line_findings.h"

#include "cli/symbol_report.h"
#include "check/symbol_check.h"

#include <algorithm>

namespace ulvetrak_cli {

namespace {
std::string counted(std::size_t count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}
}  // namespace

void print_left_out(std::ostream& err, std::size_t total) {
    if (total > listed_messages) err << "ulvetrak: " << total - listed_messages << " more messages\n";
}

bool line_findings::accept(std::size_t line, const ulvetraku::Ulvetrak& control) {
    const symbol_report report = report_of(checked_render(control, options_), options_);
    if (report.messages.empty() && !report.refused && !report.warned) return true;
    const std::lock_guard lock(mutex_);
    for (const std::string& message : report.messages) messages_.emplace_back(line, message);
    refused_ += report.refused;
    warned_ += report.warned && !report.refused;
    return !report.refused;
}

void line_findings::print(std::ostream& err, std::size_t written, std::string_view noun) {
    std::stable_sort(messages_.begin(), messages_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t k = 0; k < messages_.size() && k < listed_messages; ++k)
        err << "ulvetrak: line " << messages_[k].first << ": " << messages_[k].second << '\n';
    print_left_out(err, messages_.size());
    err << "ulvetrak: " << counted(written, noun) << " written, " << counted(refused_, "line") << " refused, "
        << counted(warned_, "line") << " with warnings\n";
}

}  // namespace ulvetrak_cli
