#include "cli/form_file.h"

#include "cli/bounded_read.h"
#include "platform/strings/quoted.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace ulvetrak_cli {

std::string read_form_file(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) throw std::runtime_error("cannot read " + lcl::in_quotes(path) + ": " + error.message());
    if (size > max_form_bytes)
        throw std::runtime_error(lcl::in_quotes(path) + " has " + std::to_string(size) + " bytes; form descriptions of more than " +
                                 std::to_string(max_form_bytes) + " bytes are not read");
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + lcl::in_quotes(path));
    std::optional<std::string> bytes;
    try {
        bytes = read_at_most(file, max_form_bytes);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("cannot read " + lcl::in_quotes(path) + ": " + e.what());
    }
    // The file grew after its size was taken.
    if (!bytes)
        throw std::runtime_error(lcl::in_quotes(path) + " holds more than " + std::to_string(max_form_bytes) +
                                 " bytes; form descriptions of more than that are not read");
    return std::move(*bytes);
}

}  // namespace ulvetrak_cli
