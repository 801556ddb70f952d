#include "tests/support/pipe_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace test_support {

pipe_reader::pipe_reader(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    if (fd_ < 0) throw std::runtime_error("cannot open the pipe " + path);
}

pipe_reader::~pipe_reader() { ::close(fd_); }

std::string pipe_reader::written() {
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) bytes.append(buffer, std::size_t(n));
    return bytes;
}

}  // namespace test_support
