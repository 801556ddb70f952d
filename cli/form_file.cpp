#include "cli/form_file.h"

#include "platform/strings/quoted.h"

#include <filesystem>
#include <fstream>
#include <iterator>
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
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file && !file.eof()) throw std::runtime_error("cannot read " + lcl::in_quotes(path));
    return bytes;
}

}  // namespace ulvetrak_cli
