// The ulvetrak command run in process on arguments from the input. Option
// names come from the command's own list (and a few that are not on it),
// values are arbitrary, form descriptions too, and every file the command may
// write or read lies in a temporary directory of this process: an argument
// list that the parser would point anywhere else is not run. Whatever the
// arguments, the command ends with status 0, 1 or 2, a failure says what went
// wrong, and every message takes one line of its own.
#include "cli/command_line.h"
#include "cli/run.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <stdlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The command's options, some misspelt ones, and the spellings of a missing option.
constexpr std::array<const char*, 48> option_names{
    "-o",           "--output",      "--pattern",           "--batch",          "--kind",
    "--code",       "--code-set",    "--base-size",         "--nw-ratio",       "--start-char",
    "--stop-char",  "--margin-left", "--margin-right",      "--margin-top",     "--margin-bottom",
    "--ocr-margin-left", "--ocr-margin-right", "--ocr-margin-top", "--ocr-margin-bottom", "--check",
    "--no-check",   "--ocr",         "--no-ocr",            "--font",           "--font-size",
    "--rotate",     "--width",       "--height",            "--help",           "--version",
    "-",            "--",            "-x",                  "--kind=",          "--output=",
    "--widht",      "-O",            "--batch=",            "=",                "--code=",
    "--form",       "--component",   "--gs1",               "--ecc",            "--qr-version",
    "--dm-size",    "--dm-shape",    "--quiet-zones",
};
// Values that the options take, beside arbitrary bytes.
constexpr std::array<const char*, 20> common_values{
    "code128", "ul_jan13", "upc_e", "codabar", "2of5itf", "90", "deg270", "180",
    "0",       "-1",       "2147483647", "-2147483648", "4294967296", "B", "", "ULVETRAK",
    "qr",      "datamatrix", "(01)09506000134352(10)ABC123", "H",
};

// Made on first use and removed at exit; the name outlives every static, so that the removal can read it.
const std::string& scratch_directory() {
    static const std::string* const directory = [] {
        auto* pattern = new std::string((std::filesystem::temp_directory_path() / "ulvetrak-fuzz-XXXXXX").string());
        if (!mkdtemp(pattern->data())) std::abort();
        std::atexit([] { std::filesystem::remove_all(scratch_directory()); });
        return pattern;
    }();
    return *directory;
}

// A file name inside the scratch directory, from the input: no separators, no NUL.
std::string scratch_name(FuzzedDataProvider& in) {
    std::string name = in.ConsumeRandomLengthString(24);
    std::erase(name, '/');
    std::erase(name, '\0');
    return scratch_directory() + "/" + name;
}

std::string output_value(FuzzedDataProvider& in) {
    const std::string& dir = scratch_directory();
    switch (in.ConsumeIntegralInRange(0, 7)) {
        case 0: return "-";
        case 1: return dir + "/out.png";
        case 2: return dir + "/out.BMP";
        case 3: return dir + "/";
        case 4: return dir + "/%05d.png";
        case 5: return dir + "/%d-%%.bmp";
        case 6: return dir;
        default: return scratch_name(in);
    }
}

std::string codes_file() { return scratch_directory() + "/codes.txt"; }

// A form description that holds a form with two barcode controls and a button.
const char* const stored_form = R"(object Form1: TForm
  Caption = 'Form1'
  ClientWidth = 300
  ClientHeight = 200
  object Ulvetrak1: Ulvetrak
    Width = 120
    Height = 60
    code = 'FIRST'
  end
  object Button1: TButton
    Caption = 'Go'
  end
  object U2: Ulvetrak
    Width = 90
    Height = 200
    kind = ul_codabar
    rotate = deg90
    code = '1234'
  end
end
)";

// The components that stored_form holds, and names it does not.
constexpr std::array<const char*, 6> component_names{"Ulvetrak1", "U2", "Button1", "Form1", "", "u2"};

std::string form_value(FuzzedDataProvider& in) {
    const std::string& dir = scratch_directory();
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0: {  // a description from the input
            std::ofstream(dir + "/input.lfm", std::ios::binary | std::ios::trunc) << in.ConsumeRandomLengthString(1024);
            return dir + "/input.lfm";
        }
        case 1:
            std::ofstream(dir + "/stored.lfm", std::ios::binary | std::ios::trunc) << stored_form;
            return dir + "/stored.lfm";
        case 2: return dir + "/missing.lfm";
        default: return scratch_name(in);
    }
}

std::string component_value(FuzzedDataProvider& in) {
    const auto pick = in.ConsumeIntegralInRange<std::size_t>(0, component_names.size());
    return pick < component_names.size() ? component_names[pick] : in.ConsumeRandomLengthString(32);
}

std::string batch_value(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0: return codes_file();
        case 1: return scratch_directory() + "/missing.txt";
        case 2: return scratch_directory();
        default: return scratch_name(in);
    }
}

std::string plain_value(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) return common_values[in.ConsumeIntegralInRange<std::size_t>(0, common_values.size() - 1)];
    return in.ConsumeRandomLengthString(64);
}

std::vector<std::string> arguments(FuzzedDataProvider& in) {
    std::vector<std::string> args;
    const int options = in.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < options && in.remaining_bytes() > 0; ++i) {
        const std::string name = option_names[in.ConsumeIntegralInRange<std::size_t>(0, option_names.size() - 1)];
        const bool output = name == "-o" || name == "--output", batch = name == "--batch", form = name == "--form",
                   component = name == "--component";
        const auto value = [&] {
            return output ? output_value(in) : batch ? batch_value(in) : form ? form_value(in)
                                                   : component ? component_value(in) : plain_value(in);
        };
        switch (in.ConsumeIntegralInRange(0, 3)) {
            case 0:  // the option alone
                args.push_back(name);
                break;
            case 1:  // the option and a value in the next argument
                args.push_back(name);
                args.push_back(value());
                break;
            case 2:  // --option=value
                args.push_back(name + "=" + value());
                break;
            default:  // an argument of arbitrary bytes
                args.push_back(plain_value(in));
                break;
        }
    }
    return args;
}

bool inside_scratch(const std::string& path) { return path.starts_with(scratch_directory() + "/"); }

// Whether the command, as its parser reads these arguments, writes and reads only scratch files.
bool confined(const std::vector<std::string>& args) {
    try {
        const ulvetrak_cli::command c = ulvetrak_cli::parse_command_line(args);
        const bool output_ok = c.output.empty() || c.output == "-" || c.output == scratch_directory() ||
                               inside_scratch(c.output);
        const bool batch_ok = c.batch.empty() || c.batch == scratch_directory() || inside_scratch(c.batch);
        const bool form_ok = c.form.empty() || c.form == scratch_directory() || inside_scratch(c.form);
        return output_ok && batch_ok && form_ok;
    } catch (const ulvetrak_cli::usage_error&) {
        return true;  // refused before anything is read or written
    }
}

// Whole lines that each start with the command's name: a message (a failure,
// a batch line's finding, a warning) never spans lines.
bool messages_on_lines_of_their_own(const std::string& err) {
    if (err.empty()) return true;
    if (!err.ends_with('\n')) return false;
    for (std::size_t at = 0; at < err.size(); at = err.find('\n', at) + 1)
        if (err.compare(at, 10, "ulvetrak: ") != 0) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    std::ofstream(codes_file(), std::ios::binary | std::ios::trunc) << in.ConsumeRandomLengthString(256);
    const std::vector<std::string> args = arguments(in);
    if (!confined(args)) return -1;
    std::ostringstream out, err;
    const int status = ulvetrak_cli::run(args, out, err);
    if (status < 0 || status > 2) std::abort();
    if (!messages_on_lines_of_their_own(err.str())) std::abort();
    return 0;
}
