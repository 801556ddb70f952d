#include "cli/symbol_report.h"

#include "cli/print_options.h"
#include "cli/render_job.h"
#include "check/print_size.h"
#include "platform/strings/quoted.h"

namespace ulvetrak_cli {

using ulvetraku::severity;

ulvetraku::symbol_check checked(ulvetraku::Ulvetrak& control, const command& c) {
    if (c.pattern && !c.check_only) return ulvetraku::check_pattern(control);
    size_and_render(control, c);
    return checked_render(control, c);
}

ulvetraku::symbol_check checked_render(const ulvetraku::Ulvetrak& control, const command& c) {
    ulvetraku::symbol_check check = ulvetraku::check_symbol(control);
    if (on_paper(c)) ulvetraku::check_print_size(control, resolution(c), check.findings);
    return check;
}

symbol_report report_of(const ulvetraku::symbol_check& check, const command& c) {
    symbol_report report;
    for (const ulvetraku::finding& f : check.findings) {
        const bool error = f.level == severity::error && !c.as_is;
        report.refused = report.refused || error;
        report.warned = report.warned || !error;
        if (error)
            report.messages.push_back(f.message);
        else if (!c.quiet)
            report.messages.push_back("warning: " + f.message);
    }
    return report;
}

void print_check(const ulvetraku::symbol_check& check, const command& c, std::ostream& out) {
    for (const ulvetraku::finding& f : check.findings)
        if (f.level == severity::error || !c.quiet)
            out << (f.level == severity::error ? "error: " : "warning: ") << f.message << '\n';
    if (check.readable)
        out << "scanned: " << lcl::in_quotes(check.scanned) << '\n';
    else
        out << "scanned: nothing, no scanner reads the symbol\n";
}

}  // namespace ulvetrak_cli
