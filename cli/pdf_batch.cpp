#include "cli/pdf_batch.h"

#include "cli/batch_input.h"
#include "cli/line_findings.h"
#include "cli/print_options.h"
#include "cli/render_job.h"
#include "control/rendering.h"
#include "output/file_formats.h"
#include "output/pdf_document.h"
#include "platform/strings/quoted.h"

#include <memory>
#include <stdexcept>

namespace ulvetrak_cli {

bool pdf_batch(const command& c) {
    const ulvetrak_output::file_format* format = ulvetrak_output::file_format_of(c.output);
    return !c.batch.empty() && format && format->vector == ulvetrak_output::vector_format::pdf &&
           c.output.find('%') == std::string::npos;
}

int run_pdf_batch(const command& c, std::istream& codes, std::ostream& err) {
    // Runs a step of the document, its failure naming the file and the line.
    const auto step = [&c](const std::string& where, auto&& run) {
        try {
            run();
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(where + ulvetraku::write_failure(c.output, e.what()));
        }
    };
    const auto control = make_control(c);
    const std::string given_addon = control->addon;
    // The pages go to a file without a name, which takes the target's name once the document is whole.
    std::unique_ptr<ulvetrak_output::pdf_document> document;
    step("", [&] { document = std::make_unique<ulvetrak_output::pdf_document>(c.output, resolution(c), colors(c)); });
    line_findings findings(c);
    std::size_t line_number = 0, pages = 0;
    batch_input input(codes, err);
    const auto left_as_it_was = [&] { err << "ulvetrak: " << lcl::in_quotes(c.output) << " left as it was\n"; };
    try {
        for (std::string line; input.next(line);) {
            ++line_number;
            take_line(*control, c, line, given_addon);
            control->forget_last_symbol();
            size_and_render(*control, c);
            if (!findings.accept(line_number, *control)) continue;
            step("line " + std::to_string(line_number) + ": ",
                 [&] { document->add_page(*control->recording, control->Width(), control->Height()); });
            ++pages;
        }
        if (pages > 0) step("", [&] { document->finish(); });
    } catch (const std::runtime_error& e) {
        // A document that could not be finished is written nowhere: none of its pages counts.
        err << "ulvetrak: " << lcl::escaped(e.what(), {.backslash = false}) << '\n';
        findings.print(err, 0, "page");
        left_as_it_was();
        return 1;
    }
    findings.print(err, pages, "page");
    // A document without pages is no PDF file: the target stays as it was.
    if (pages == 0) {
        if (line_number == 0) err << "ulvetrak: warning: the input holds no line; ";
        left_as_it_was();
    }
    return findings.refused() == 0 ? 0 : 1;
}

}  // namespace ulvetrak_cli
