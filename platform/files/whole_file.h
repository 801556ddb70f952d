#pragma once
// Files written whole or not at all: the bytes go to a file without a name in
// the target's directory, named only once all of them are written, so that a
// failure or a killed run leaves no partial file under the name and an
// existing file stays as it was until the whole new one replaces it.
// Failures are returned as error numbers: the callers name the file in their
// messages as they show names (file_error_text).
#include <string>
#include <string_view>

namespace lcl {

// Error numbers of our own, beside those of errno (negative, so that no errno clashes).
constexpr int hard_linked_file = -1;  // the target has other names that a new file would not reach
constexpr int changed_file = -2;      // the target was replaced by another file while it was written
constexpr int dangling_link = -3;     // the target is a symbolic link that leads to no file

// The reason an error number stands for, as the messages give it.
std::string file_error_text(int error);

// A file written as its bytes come and put in place whole by commit(); a file
// never committed leaves nothing behind. The name is opened as the kernel
// opens it, links followed by its rules (a link another user planted in a
// sticky world-writable folder is refused where the system protects links).
// - No file under the name: a new file is made in the name's folder.
// - A regular file: replaced by the new one in its own folder (through a
//   link, the folder of the file it leads to), keeping its owner and group
//   where the writer may set them, and its permissions, without the
//   set-user-ID and set-group-ID bits when the owner or group changes. A file
//   with other names (hard links) is refused (hard_linked_file): a new file
//   would split them, and writing into it could not be whole.
// - A device, a pipe or a socket (/dev/null, /dev/stdout): written into as a
//   stream as the bytes come, never replaced.
// - A directory: EISDIR.
class whole_file {
public:
    // Opens `name` relative to the directory open as `directory` (a file
    // descriptor, or AT_FDCWD); error() tells how that went.
    whole_file(int directory, const char* name);
    explicit whole_file(const std::string& path);
    ~whole_file();
    whole_file(const whole_file&) = delete;
    whole_file& operator=(const whole_file&) = delete;

    // 0, or the error number of the first step that failed; every later step then does nothing.
    int error() const { return error_; }
    // Appends the bytes; returns error().
    int write(std::string_view bytes);
    // Puts the whole file in place of the name; returns error().
    int commit();

private:
    struct state;
    state* state_;
    int error_ = 0;
};

// Writes the bytes as the file `name` relative to the directory open as
// `directory` (a file descriptor, or AT_FDCWD), as whole_file does. Returns
// 0, or the error number that stopped it, the file under the name then as it was.
[[nodiscard]] int write_whole_file_at(int directory, const char* name, std::string_view bytes);

// The same for `path` relative to the working directory.
[[nodiscard]] int write_whole_file(const std::string& path, std::string_view bytes);

}  // namespace lcl
