#include "tests/support/temporary_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace test_support {

temporary_file::temporary_file(const std::string& suffix) {
    std::string name = "/tmp/ulvetrak-test-XXXXXX" + suffix;
    const int fd = mkstemps(name.data(), int(suffix.size()));
    if (fd < 0) throw std::runtime_error("cannot create a temporary file");
    close(fd);
    path_ = std::move(name);
}

temporary_file temporary_file::named(const std::string& path) { return temporary_file(path, true); }

temporary_file::temporary_file(temporary_file&& other) noexcept : path_(std::exchange(other.path_, {})) {}

temporary_file::~temporary_file() {
    if (!path_.empty()) std::remove(path_.c_str());
}

}  // namespace test_support
