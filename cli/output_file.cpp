#include "cli/output_file.h"

#include "cli/print_options.h"
#include "cli/standard_output.h"
#include "control/rendering.h"
#include "platform/strings/quoted.h"

namespace ulvetrak_cli {

const ulvetrak_output::file_format& output_format(const std::string& path) {
    if (path == "-") return ulvetrak_output::default_file_format();
    if (const ulvetrak_output::file_format* format = ulvetrak_output::file_format_of(path)) return *format;
    throw usage_error("--output: cannot tell the format of " + lcl::in_quotes(path) + ": name a " +
                      ulvetrak_output::extensions_listed() + " file, or - for " +
                      std::string(ulvetrak_output::default_file_format().name));
}

bool vector_output(const command& c) {
    const ulvetrak_output::file_format* format = ulvetrak_output::file_format_of(c.output);
    return format && format->vector;
}

std::string output_bytes(ulvetraku::Ulvetrak& control, const std::string& path, const command& c) {
    return ulvetrak_output::file_bytes(control, output_format(path), path, c.dpi.value_or(0), colors(c));
}

void write_output(ulvetraku::Ulvetrak& control, const command& c, std::ostream& standard_output) {
    const std::string bytes = output_bytes(control, c.output, c);
    if (c.output == "-") return write_checked(standard_output, bytes);
    ulvetraku::write_bytes(c.output, bytes);
}

}  // namespace ulvetrak_cli
