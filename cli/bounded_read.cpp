#include "cli/bounded_read.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <stdexcept>

namespace ulvetrak_cli {

namespace {
constexpr std::size_t block_bytes = std::size_t(1) << 16;
}  // namespace

std::optional<std::string> read_at_most(std::istream& in, std::size_t limit) {
    std::string bytes;
    errno = 0;
    while (in) {
        const std::size_t size = bytes.size();
        bytes.resize(size + block_bytes);
        in.read(bytes.data() + size, std::streamsize(block_bytes));
        bytes.resize(size + std::size_t(in.gcount()));
        if (bytes.size() > limit) return std::nullopt;
    }
    if (in.bad() || (&in == &std::cin && std::ferror(stdin)))
        throw std::runtime_error(errno ? std::strerror(errno) : "read error");
    return bytes;
}

}  // namespace ulvetrak_cli
