#include "cli/output_template.h"

#include "cli/command_line.h"
#include "output/file_formats.h"
#include "platform/strings/quoted.h"

#include <filesystem>

namespace ulvetrak_cli {

namespace {
constexpr int directory_digits = 6;
// A name of a file holds at most 255 bytes; a width of two digits is always wider than a line's number.
constexpr std::size_t max_width_digits = 2;
constexpr int max_width = 99;

[[noreturn]] void refuse(const std::string& text, const std::string& why) {
    throw usage_error("--output: " + lcl::in_quotes(text) + " " + why +
                      "; with --batch give a file name with one integer field (%d, %05d) or a directory");
}

std::string unescape_percent(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        plain += text[i];
        if (text[i] == '%') ++i;  // the template parser has checked that the next one is '%' too
    }
    return plain;
}
}  // namespace

// The field is parsed here and formatted by path_for, so the user's text never
// reaches a printf-style function.
output_template::output_template(const std::string& text) {
    if (std::filesystem::is_directory(text) || text.ends_with('/')) {
        before_ = text.ends_with('/') ? text : text + "/";
        after_ = ulvetrak_output::default_file_format().extension;
        width_ = directory_digits;
        zero_pad_ = true;
        return;
    }
    std::size_t field = std::string::npos, field_end = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        if (field != std::string::npos) refuse(text, "has more than one % field");
        // The 0 flag (as printf takes it, once or more), then the width's digits.
        std::size_t j = i + 1;
        while (j < text.size() && text[j] == '0') ++j;
        const bool zero = j > i + 1;
        const std::size_t width_start = j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        if (j >= text.size() || text[j] != 'd') refuse(text, "has a % field other than an integer");
        const std::string width = text.substr(width_start, j - width_start);
        if (width.size() > max_width_digits)
            refuse(text, "asks for a field " + width + " characters wide; give a width up to " + std::to_string(max_width));
        field = i;
        field_end = j + 1;
        zero_pad_ = zero;
        width_ = width.empty() ? 0 : std::stoi(width);
    }
    if (field == std::string::npos) refuse(text, "has no integer field");
    before_ = unescape_percent(text.substr(0, field));
    after_ = unescape_percent(text.substr(field_end));
}

std::string output_template::path_for(long long line_number) const {
    std::string number = std::to_string(line_number);
    if (number.size() < std::size_t(width_)) number.insert(0, std::size_t(width_) - number.size(), zero_pad_ ? '0' : ' ');
    return before_ + number + after_;
}

}  // namespace ulvetrak_cli
