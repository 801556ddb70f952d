#include "server/barcode_render.h"

#include "cli/command_line.h"
#include "cli/output_file.h"
#include "cli/print_options.h"
#include "cli/render_job.h"
#include "cli/symbol_report.h"
#include "server/error_body.h"

#include <exception>

namespace ulvetrak_server {

namespace {

constexpr const char* json_type = "application/json";

// The option a message of the command's parser names ("--rotate: ..."), without "--".
std::string option_named(const std::string& message) {
    if (!message.starts_with("--")) return {};
    const std::size_t end = message.find_first_of(":= ");
    return message.substr(2, end == std::string::npos ? std::string::npos : end - 2);
}

ulvetrak_cli::command parsed(const barcode_request& request) {
    std::vector<std::string> args = request.arguments();
    if (request.format == "pattern") {
        args.push_back("--pattern");
        return ulvetrak_cli::parse_command_line(args);
    }
    args.push_back("--output");
    args.push_back(request.file_name());
    ulvetrak_cli::command c = ulvetrak_cli::parse_command_line(args);
    ulvetrak_cli::check_print_options(c, request.file_name());
    return c;
}

std::string file_bytes(const barcode_request& request, const ulvetrak_cli::command& c, ulvetraku::Ulvetrak& control) {
    if (c.pattern) return control.encode_code() + "\n";
    return ulvetrak_cli::output_bytes(control, request.file_name(), c);
}

}  // namespace

void check_options(const barcode_request& request) {
    try {
        parsed(request);
    } catch (const ulvetrak_cli::usage_error& e) {
        throw request_error(option_named(e.what()), e.what());
    }
}

barcode_answer render_barcode(const barcode_request& request) {
    try {
        const ulvetrak_cli::command c = parsed(request);
        const auto control = ulvetrak_cli::make_control(c);
        const ulvetraku::symbol_check check = ulvetrak_cli::checked(*control, c);
        if (ulvetrak_cli::report_of(check, c).refused)
            return {400, error_body("the symbol check refuses the code (as_is=true draws it anyway)", "code", check.findings),
                    json_type};
        return {200, file_bytes(request, c, *control), media_type_of(request.format)};
    } catch (const ulvetrak_cli::usage_error& e) {
        return {400, error_body(e.what(), option_named(e.what())), json_type};
    } catch (const std::exception& e) {
        // What the options ask for cannot be made (a picture beyond the bitmap limits, ...).
        return {400, error_body(e.what()), json_type};
    }
}

}  // namespace ulvetrak_server
