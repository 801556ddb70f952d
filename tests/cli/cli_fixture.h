#pragma once
// Running the ulvetrak command in process and reading what it wrote.
#include "cli/run.h"
#include "platform/graphics/bmp_codec.h"
#include "tests/support/temporary_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace cli_fixture {

struct result {
    int status;
    std::string out, err;
};

inline result ulvetrak(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = ulvetrak_cli::run(args, out, err);
    return {status, out.str(), err.str()};
}

using test_support::read_file;

inline std::unique_ptr<lcl::TBitmap> read_bmp(const std::filesystem::path& path) {
    auto bitmap = std::make_unique<lcl::TBitmap>();
    lcl::ReadBmp(read_file(path), *bitmap);
    return bitmap;
}

}  // namespace cli_fixture
