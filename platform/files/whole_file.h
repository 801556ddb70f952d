#pragma once
// Files written whole or not at all: the bytes go to a file without a name in
// the target's directory, named only once all of them are written, so that a
// failure or a killed run leaves no partial file under the name and an
// existing file stays as it was until the whole new one replaces it.
// Failures are returned as error numbers: the callers name the file in their
// messages as they show names.
#include <string>
#include <string_view>

namespace lcl {

// Writes the bytes as the file `name` relative to the directory open as
// `directory` (a file descriptor, or AT_FDCWD). Returns 0, or the error
// number (errno) that stopped it, the file under the name then as it was. A
// file that exists is replaced and keeps its permissions; a symbolic link is
// written through. A device or a pipe is no file to replace: it is written
// into as it is (/dev/null takes the bytes, /dev/full fails with ENOSPC).
[[nodiscard]] int write_whole_file_at(int directory, const char* name, std::string_view bytes);

// The same for `path` relative to the working directory.
[[nodiscard]] int write_whole_file(const std::string& path, std::string_view bytes);

// A file that another writer (a library that takes a file name) writes
// under a temporary name beside `path`; it takes the name `path` by
// commit(), and is removed if it never does, so that a failure leaves no
// partial file under the name.
class renamed_when_whole {
public:
    explicit renamed_when_whole(std::string path);
    ~renamed_when_whole();
    renamed_when_whole(const renamed_when_whole&) = delete;
    renamed_when_whole& operator=(const renamed_when_whole&) = delete;

    const std::string& temporary() const { return temporary_; }
    // Renames the whole file over `path`; raises std::runtime_error with the
    // reason (the error number's text) when it cannot.
    void commit();

private:
    std::string path_, temporary_;
    bool committed_ = false;
};

}  // namespace lcl
