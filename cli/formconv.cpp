// ulvetrak-formconv: converts a form description between the text format and
// the binary form stream, the direction given by the input's content.
#include "cli/bounded_read.h"
#include "cli/form_file.h"
#include "platform/strings/quoted.h"
#include "cli/standard_output.h"
#include "control/rendering.h"
#include "platform/streaming/form_convert.h"

#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view usage = "Usage: ulvetrak-formconv INPUT [-o OUTPUT]\n";
constexpr std::string_view help =
    "Converts a form description (.lfm, .dfm) from text to a binary form stream (TPF0),\n"
    "or from binary to text, as the input's first bytes say.\n"
    "\n"
    "  INPUT                  the description; - reads standard input\n"
    "  -o, --output=OUTPUT    where to write; - or none writes to standard output\n"
    "  --help                 show this help\n"
    "  --version              show the version\n";

constexpr std::string_view program = "ulvetrak-formconv";

struct options {
    std::string input, output = "-";
};

[[noreturn]] void usage_error(const std::string& what) {
    std::cerr << "ulvetrak-formconv: " << what << "\n" << usage << "Try 'ulvetrak-formconv --help'.\n";
    std::exit(2);
}

options parse(int argc, char** argv) {
    options o;
    bool have_input = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            std::cout << usage << help;
            std::exit(ulvetrak_cli::close_standard_output(0, program, std::cerr));
        } else if (arg == "--version") {
            std::cout << "ulvetrak-formconv " << ULVETRAK_VERSION << '\n';
            std::exit(ulvetrak_cli::close_standard_output(0, program, std::cerr));
        } else if (arg == "-o" || arg == "--output") {
            if (++i == argc) usage_error("option " + lcl::in_quotes(arg) + " needs a file name");
            o.output = argv[i];
        } else if (arg.starts_with("--output=")) {
            o.output = arg.substr(9);
        } else if (arg.size() > 1 && arg[0] == '-') {
            usage_error("unknown option " + lcl::in_quotes(arg));
        } else if (have_input) {
            usage_error("one input file only, not also " + lcl::in_quotes(arg));
        } else {
            o.input = arg;
            have_input = true;
        }
    }
    if (!have_input) usage_error("no input file");
    return o;
}

std::string read_input(const std::string& path) {
    if (path != "-") return ulvetrak_cli::read_form_file(path);
    std::optional<std::string> bytes;
    try {
        bytes = ulvetrak_cli::read_at_most(std::cin, ulvetrak_cli::max_form_bytes);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string("cannot read standard input: ") + e.what());
    }
    if (!bytes)
        throw std::runtime_error("standard input holds more than " + std::to_string(ulvetrak_cli::max_form_bytes) +
                                 " bytes; form descriptions of more than that are not read");
    return std::move(*bytes);
}

void write_output(const std::string& path, const std::string& bytes) {
    if (path == "-") return ulvetrak_cli::write_checked(std::cout, bytes);
    ulvetraku::write_bytes(path, bytes);
}

}  // namespace

int main(int argc, char** argv) {
    const options o = parse(argc, argv);
    try {
        const std::string input = read_input(o.input);
        std::string converted;
        try {
            converted = lcl::form_syntax::convert_form(input);
        } catch (const std::exception& e) {
            throw std::runtime_error(lcl::in_quotes(o.input) + ": " + e.what());
        }
        write_output(o.output, converted);
    } catch (const std::exception& e) {
        std::cerr << "ulvetrak-formconv: " << lcl::escaped(e.what(), {.backslash = false}) << '\n';
        return 1;
    }
    return ulvetrak_cli::close_standard_output(0, program, std::cerr);
}
