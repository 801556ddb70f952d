#include "cli/picture_file.h"

#include "cli/command_line.h"
#include "platform/graphics/bmp_codec.h"
#include "platform/graphics/errors.h"
#include "platform/graphics/png_codec.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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
    throw usage_error("--output: cannot tell the format of " + in_quotes(path) +
                      ": name a .png, .bmp, .svg, .pdf or .eps file, or - for PNG");
}

std::string encoded_picture(const lcl::TBitmap& bitmap, const std::string& path, int dots_per_inch) {
    try {
        return format_of(path) == image_format::png ? lcl::WritePng(bitmap, dots_per_inch)
                                                    : lcl::WriteBmp(bitmap, 24, dots_per_inch);
    } catch (const lcl::EInvalidGraphic& e) {
        throw std::runtime_error("cannot write " + in_quotes(path) + ": " + e.what());
    }
}

// One open, write and close, without a stream's buffers: a batch writes
// thousands of small files.
void write_file_at(int directory, const char* name, const std::string& path, const std::string& bytes) {
    const int fd = ::openat(directory, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    int error = fd < 0 ? errno : 0;
    for (std::size_t done = 0; error == 0 && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n >= 0)
            done += std::size_t(n);
        else if (errno != EINTR)
            error = errno;
    }
    if (fd >= 0 && ::close(fd) != 0 && error == 0) error = errno;
    if (error) throw std::runtime_error("cannot write " + in_quotes(path) + ": " + std::strerror(error));
}

void write_file(const std::string& path, const std::string& bytes) { write_file_at(AT_FDCWD, path.c_str(), path, bytes); }

void write_picture(const lcl::TBitmap& bitmap, const std::string& path, std::ostream& standard_output,
                   int dots_per_inch) {
    const std::string bytes = encoded_picture(bitmap, path, dots_per_inch);
    if (path == "-") {
        standard_output.write(bytes.data(), std::streamsize(bytes.size()));
        standard_output.flush();
        if (!standard_output) throw std::runtime_error("cannot write to standard output");
        return;
    }
    write_file(path, bytes);
}

}  // namespace ulvetrak_cli
