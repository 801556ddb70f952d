#pragma once
// A named pipe held open for reading before anything writes to it, so that a
// writer's open does not wait for a reader and the test needs no thread: what
// the writers wrote is read once they are done. A pipe that no writer opened
// reads as empty, so a test of a writer that fails ends rather than waits.
// What is written must fit the pipe's buffer (64 KiB on Linux).
#include <string>

namespace test_support {

class pipe_reader {
public:
    // Raises std::runtime_error when the pipe cannot be opened.
    explicit pipe_reader(const std::string& path);
    ~pipe_reader();
    pipe_reader(const pipe_reader&) = delete;
    pipe_reader& operator=(const pipe_reader&) = delete;

    // The bytes in the pipe, taken out of it.
    std::string written();

private:
    int fd_;
};

}  // namespace test_support
