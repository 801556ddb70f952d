#include "cli/vector_output.h"

#include "cli/picture_file.h"
#include "cli/line_findings.h"
#include "cli/print_options.h"
#include "cli/render_job.h"
#include "cli/whole_file.h"
#include "output/pdf_document.h"
#include "output/vector_file.h"
#include "platform/strings/quoted.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace ulvetrak_cli {

namespace {

// The vector file of the control's recorded drawing, the message naming the file.
std::string vector_bytes(const ulvetraku::Ulvetrak& control, ulvetrak_output::vector_format format,
                         const std::string& path, const command& c) {
    try {
        return ulvetrak_output::vector_file(*control.recording, control.Width(), control.Height(), format,
                                            resolution(c));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("cannot write " + lcl::in_quotes(path) + ": " + e.what());
    }
}

}  // namespace

bool vector_output(const command& c) { return ulvetrak_output::vector_format_of(c.output).has_value(); }

bool pdf_batch(const command& c) {
    return !c.batch.empty() && ulvetrak_output::vector_format_of(c.output) == ulvetrak_output::vector_format::pdf &&
           c.output.find('%') == std::string::npos;
}

std::string output_bytes(ulvetraku::Ulvetrak& control, const std::string& path, const command& c) {
    if (const auto format = ulvetrak_output::vector_format_of(path)) return vector_bytes(control, *format, path, c);
    return encoded_picture(control.Picture().Bitmap(), path, c.dpi.value_or(0));
}

void write_output(ulvetraku::Ulvetrak& control, const command& c, std::ostream& standard_output) {
    if (const auto format = ulvetrak_output::vector_format_of(c.output))
        write_whole_file(c.output, vector_bytes(control, *format, c.output, c));
    else
        write_picture(control.Picture().Bitmap(), c.output, standard_output, c.dpi.value_or(0));
}

int run_pdf_batch(const command& c, std::istream& codes, std::ostream& err) {
    // Runs a step of the document, its failure naming the file and the line.
    const auto step = [&c](const std::string& where, auto&& run) {
        try {
            run();
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(where + "cannot write " + lcl::in_quotes(c.output) + ": " + e.what());
        }
    };
    const auto control = make_control(c);
    const std::string given_addon = control->addon;
    // The pages go to a file beside the target, which takes its name once the document is whole.
    renamed_when_whole file(c.output);
    std::unique_ptr<ulvetrak_output::pdf_document> document;
    step("", [&] { document = std::make_unique<ulvetrak_output::pdf_document>(file.temporary(), resolution(c)); });
    line_findings findings(c);
    std::size_t line_number = 0, pages = 0;
    for (std::string line; std::getline(codes, line);) {
        if (line.ends_with('\r')) line.pop_back();
        ++line_number;
        take_line(*control, c, line, given_addon);
        control->forget_last_symbol();
        size_and_render(*control, c);
        if (!findings.accept(line_number, *control)) continue;
        step("line " + std::to_string(line_number) + ": ",
             [&] { document->add_page(*control->recording, control->Width(), control->Height()); });
        ++pages;
    }
    step("", [&] { document->finish(); });
    step("", [&] { file.commit(); });
    findings.print(err, pages, "page");
    return findings.refused() == 0 ? 0 : 1;
}

}  // namespace ulvetrak_cli
