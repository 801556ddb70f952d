#include "cli/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

namespace ulvetrak_cli {

namespace {
const char* const cannot_write = "cannot write to standard output";
}  // namespace

void write_checked(std::ostream& out, std::string_view bytes) {
    errno = 0;  // the reason is told only when this write gives it: an older error number may be another call's
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.flush();
    if (out) return;
    throw std::runtime_error(errno ? std::string(cannot_write) + ": " + std::strerror(errno) : cannot_write);
}

void flush_checked(std::ostream& out) { write_checked(out, {}); }

// The descriptor is closed rather than the stream, which the library's own
// end of the process flushes again; an output closed before the run started
// (EBADF) had nothing written to it.
int close_standard_output(int status, std::string_view program, std::ostream& err) {
    errno = 0;
    std::cout.flush();
    const bool failed = std::ferror(stdout) || std::fflush(stdout) != 0 || (::close(STDOUT_FILENO) != 0 && errno != EBADF);
    if (!failed || status != 0) return status;
    err << program << ": " << cannot_write << (errno ? std::string(": ") + std::strerror(errno) : "") << '\n';
    return 1;
}

}  // namespace ulvetrak_cli
