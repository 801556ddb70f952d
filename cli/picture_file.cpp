#include "cli/picture_file.h"

#include "cli/command_line.h"
#include "cli/standard_output.h"
#include "cli/whole_file.h"
#include "platform/graphics/bmp_codec.h"
#include "platform/graphics/errors.h"
#include "platform/graphics/png_codec.h"
#include "platform/strings/quoted.h"

#include <algorithm>

namespace ulvetrak_cli {

namespace {
bool ends_with_ignoring_case(std::string text, std::string_view suffix) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text.ends_with(suffix);
}
}  // namespace

image_format format_of(const std::string& path) {
    if (path == "-" || ends_with_ignoring_case(path, ".png")) return image_format::png;
    if (ends_with_ignoring_case(path, ".bmp")) return image_format::bmp;
    throw usage_error("--output: cannot tell the format of " + lcl::in_quotes(path) +
                      ": name a .png, .bmp, .svg, .pdf or .eps file, or - for PNG");
}

std::string encoded_picture(const lcl::TBitmap& bitmap, const std::string& path, int dots_per_inch) {
    try {
        return format_of(path) == image_format::png ? lcl::WritePng(bitmap, dots_per_inch)
                                                    : lcl::WriteBmp(bitmap, 24, dots_per_inch);
    } catch (const lcl::EInvalidGraphic& e) {
        throw std::runtime_error("cannot write " + lcl::in_quotes(path) + ": " + e.what());
    }
}

void write_picture(const lcl::TBitmap& bitmap, const std::string& path, std::ostream& standard_output,
                   int dots_per_inch) {
    const std::string bytes = encoded_picture(bitmap, path, dots_per_inch);
    if (path == "-") {
        return write_checked(standard_output, bytes);
    }
    write_whole_file(path, bytes);
}

}  // namespace ulvetrak_cli
