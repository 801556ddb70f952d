#include "python/barcode_job.h"

#include "cli/output_file.h"
#include "cli/render_job.h"
#include "cli/stored_control.h"
#include "cli/symbol_report.h"
#include "control/rendering.h"

#include <stdexcept>

namespace ulvetrak_python {

namespace {

std::vector<std::string> with_output(std::vector<std::string> args, const std::string& output) {
    args.push_back("--output");
    args.push_back(output);
    return args;
}

}  // namespace

barcode_job::barcode_job(const std::vector<std::string>& args, const std::string& output, std::optional<stored_form> form)
    : command_(ulvetrak_cli::parse_command_line(with_output(args, output))), form_(std::move(form)) {
    ulvetrak_cli::output_format(output);
    // size_and_render keeps a stored control's size when the command names a form.
    if (form_) command_.form = form_->name;
}

void barcode_job::render() {
    auto control = std::make_unique<ulvetraku::Ulvetrak>(nullptr, ulvetraku::first_render_deferred{});
    if (form_) {
        try {
            ulvetrak_cli::read_stored_control(*control, form_->description, form_->component);
        } catch (const std::exception& e) {
            throw std::runtime_error(form_->name + ": " + e.what());
        }
    }
    ulvetrak_cli::apply_command(*control, command_);
    check_ = ulvetrak_cli::checked(*control, command_);
    refused_ = ulvetrak_cli::report_of(check_, command_).refused;
    control_ = std::move(control);
}

std::string barcode_job::refusal() const {
    std::string text;
    for (const ulvetraku::finding& f : check_.findings)
        if (f.level == ulvetraku::severity::error) text += (text.empty() ? "" : "\n") + f.message;
    return text;
}

std::string barcode_job::pattern() {
    const std::lock_guard<std::mutex> hold(lock_);
    return control_->encode_code();
}

int barcode_job::width() {
    const std::lock_guard<std::mutex> hold(lock_);
    return ulvetraku::picture_of(*control_).Width();
}

int barcode_job::height() {
    const std::lock_guard<std::mutex> hold(lock_);
    return ulvetraku::picture_of(*control_).Height();
}

std::string barcode_job::bytes(const std::string& path) {
    const ulvetrak_output::file_format& format = ulvetrak_cli::output_format(path);
    if (command_.transparent && !format.transparent_background)
        throw ulvetrak_cli::usage_error("bg: a " + std::string(format.name) +
                                        " file cannot hold a transparent background; write " +
                                        ulvetrak_output::transparent_formats_listed());
    if (command_.cmyk && !ulvetrak_output::holds_cmyk(format))
        throw ulvetrak_cli::usage_error("cmyk: " + std::string(format.name) + " files hold RGB colours only; write " +
                                        ulvetrak_output::cmyk_formats_listed());
    const std::lock_guard<std::mutex> hold(lock_);
    return ulvetrak_cli::output_bytes(*control_, path, command_);
}

const std::vector<std::uint8_t>& barcode_job::rgba() {
    const std::lock_guard<std::mutex> hold(lock_);
    if (rgba_) return *rgba_;
    const lcl::TBitmap& picture = ulvetraku::picture_of(*control_);
    std::vector<std::uint8_t> bytes(std::size_t(picture.Width()) * std::size_t(picture.Height()) * 4);
    std::uint8_t* out = bytes.data();
    for (int y = 0; y < picture.Height(); ++y) {
        const lcl::TColor* row = picture.row(y);
        for (int x = 0; x < picture.Width(); ++x, out += 4) {
            out[0] = lcl::Red(row[x]);
            out[1] = lcl::Green(row[x]);
            out[2] = lcl::Blue(row[x]);
            out[3] = lcl::opacity(row[x]);
        }
    }
    rgba_ = std::move(bytes);
    return *rgba_;
}

bool vector_path(const std::string& path) { return ulvetrak_cli::output_format(path).vector.has_value(); }

}  // namespace ulvetrak_python
