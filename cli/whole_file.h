#pragma once
// Files written whole or not at all: the bytes go to a file without a name in
// the target's directory, named only once all of them are written, so that a
// failure or a killed run leaves no partial file under the name and an
// existing file stays as it was until the whole new one replaces it.
#include <string>
#include <string_view>

namespace ulvetrak_cli {

// Writes the bytes as the file `name` relative to the directory open as
// `directory` (a file descriptor, or AT_FDCWD); raises std::runtime_error
// naming the file as `path` when it cannot. A file that exists is replaced
// and keeps its permissions; a symbolic link is written through. A device or
// a pipe is no file to replace: it is written into as it is.
void write_whole_file_at(int directory, const char* name, const std::string& path, std::string_view bytes);

// The same for `path` relative to the working directory.
void write_whole_file(const std::string& path, std::string_view bytes);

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
    // Renames the whole file over `path`; raises std::runtime_error when it cannot.
    void commit();

private:
    std::string path_, temporary_;
    bool committed_ = false;
};

}  // namespace ulvetrak_cli
