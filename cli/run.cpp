#include "cli/run.h"

#include "check/print_size.h"
#include "cli/batch.h"
#include "cli/command_line.h"
#include "cli/output_file.h"
#include "cli/output_template.h"
#include "cli/pdf_batch.h"
#include "cli/print_options.h"
#include "cli/render_job.h"
#include "cli/standard_output.h"
#include "cli/symbol_report.h"
#include "platform/strings/quoted.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace ulvetrak_cli {

namespace {

// Checks what the options ask for before anything is rendered.
void check(const command& c) {
    if (c.help || c.version) return;
    if (!c.pattern && !c.check_only && c.output.empty())
        throw usage_error("nothing to do: give -o FILE, --pattern or --check-only (see --help)");
    if (c.output.empty()) return;
    if (c.pattern)
        throw usage_error("--pattern prints the pattern on standard output and writes no file; leave out -o " +
                          lcl::in_quotes(c.output));
    const std::string first_output = c.batch.empty() || pdf_batch(c) ? c.output : output_template(c.output).path_for(1);
    output_format(first_output);
    check_print_options(c, first_output);
}

// What the print options gave, once for the run: a batch's lines share it.
// The X-dimension's magnification depends on the kind, which a stored control may give.
void print_notes(const command& c, std::ostream& err) {
    const std::optional<double> nominal_x =
        c.dpi && c.x_dim ? ulvetraku::nominal_x_dimension(make_control(c)->kind) : std::nullopt;
    for (const auto& note : {x_dim_note(c, nominal_x), bar_height_note(c), bwr_note(c)})
        if (note) err << "ulvetrak: " << *note << '\n';
}

int run_one(const command& c, std::ostream& out, std::ostream& err) {
    const auto control = make_control(c);
    const ulvetraku::symbol_check check = checked(*control, c);
    if (c.check_only) {
        print_check(check, c, out);
        return check.has_errors() ? 1 : 0;
    }
    const symbol_report report = report_of(check, c);
    for (const std::string& message : report.messages) err << "ulvetrak: " << message << '\n';
    if (report.refused) return 1;
    if (c.pattern)
        out << control->encode_code() << '\n';
    else
        write_output(*control, c, out);
    return 0;
}

int run_batch_on(const command& c, std::istream& codes, std::ostream& out, std::ostream& err) {
    return pdf_batch(c) ? run_pdf_batch(c, codes, err) : run_batch(c, codes, out, err);
}

int run_batch_from(const command& c, std::ostream& out, std::ostream& err) {
    if (c.batch == "-") return run_batch_on(c, std::cin, out, err);
    std::ifstream codes(c.batch, std::ios::binary);
    if (!codes || std::filesystem::is_directory(c.batch))
        throw std::runtime_error("--batch: cannot read " + lcl::in_quotes(c.batch) + ": " +
                                 (codes ? "it is a directory" : std::strerror(errno)));
    return run_batch_on(c, codes, out, err);
}

int run_command(const command& c, std::ostream& out, std::ostream& err) {
    if (c.help) {
        write_checked(out, usage_text());
        return 0;
    }
    if (c.version) {
        out << "ulvetrak " << ULVETRAK_VERSION << '\n';
        return 0;
    }
    if (!c.quiet) print_notes(c, err);
    return c.batch.empty() ? run_one(c, out, err) : run_batch_from(c, out, err);
}

}  // namespace

int run(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    command c;
    try {
        c = parse_command_line(args);
        check(c);
    } catch (const usage_error& e) {
        err << "ulvetrak: " << e.what() << '\n';
        return 2;
    }
    try {
        const int status = run_command(c, out, err);
        flush_checked(out);
        return status;
    } catch (const std::exception& e) {
        err << "ulvetrak: " << lcl::escaped(e.what(), {.backslash = false}) << '\n';  // messages of the readers may show what they read
        return 1;
    }
}

}  // namespace ulvetrak_cli
