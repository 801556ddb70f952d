#include "cli/whole_file.h"

#include "platform/strings/quoted.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>

namespace ulvetrak_cli {

namespace {

// An open file, closed when it goes out of scope unless close() was called,
// which tells how closing went.
class descriptor {
public:
    explicit descriptor(int fd) : fd_(fd) {}
    ~descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    descriptor(const descriptor&) = delete;
    descriptor& operator=(const descriptor&) = delete;

    int get() const { return fd_; }
    // 0, or the error number of closing.
    int close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

std::atomic<unsigned> temporary_names{0};
// linkat with AT_EMPTY_PATH needs a capability that most users lack; after
// its first refusal only the file's /proc path is tried, which works for all.
std::atomic<bool> empty_path_refused{false};

// The folder part of `name`, for opening: "." when it has none.
std::string folder_of(const char* name) {
    const char* slash = std::strrchr(name, '/');
    return slash ? std::string(name, std::size_t(slash - name + 1)) : std::string("./");
}

// A name in the folder of `name` that no other call of any process uses.
std::string temporary_name(const char* name) {
    return folder_of(name) + ".ulvetrak-" + std::to_string(::getpid()) + "-" + std::to_string(temporary_names++) +
           ".tmp";
}

// 0, or the error number of the first write that failed.
int write_all(int fd, std::string_view bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n >= 0)
            done += std::size_t(n);
        else if (errno != EINTR)
            return errno;
    }
    return 0;
}

// Gives the unnamed file open as `fd` the name; EEXIST when the name is taken.
int link_unnamed(int fd, int directory, const char* name) {
    if (!empty_path_refused) {
        if (::linkat(fd, "", directory, name, AT_EMPTY_PATH) == 0) return 0;
        if (errno != ENOENT && errno != EPERM) return errno;
        empty_path_refused = true;
    }
    char proc_path[40];
    std::snprintf(proc_path, sizeof proc_path, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, proc_path, directory, name, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

// The file that the symbolic link `name` leads to; "" when `name` is no
// link or leads to no file.
std::string link_target(int directory, const char* name) {
    struct stat status;
    if (::fstatat(directory, name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(status.st_mode)) return {};
    const std::string path = directory == AT_FDCWD || name[0] == '/'
                                 ? std::string(name)
                                 : "/proc/self/fd/" + std::to_string(directory) + "/" + name;
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

// Gives the file open as `fd` the permissions of the existing file `name`, if any.
int keep_permissions(int fd, int directory, const char* name) {
    struct stat status;
    if (::fstatat(directory, name, &status, 0) != 0) return 0;
    return ::fchmod(fd, status.st_mode & 07777) == 0 ? 0 : errno;
}

// Puts the whole unnamed file `fd` in place of the existing file `name`: it
// gets a temporary name, then takes the file's name in one rename.
int replace_with_unnamed(int fd, int directory, const char* name) {
    if (const int error = keep_permissions(fd, directory, name)) return error;
    const std::string temporary = temporary_name(name);
    if (const int error = link_unnamed(fd, directory, temporary.c_str())) return error;
    if (::renameat(directory, temporary.c_str(), directory, name) == 0) return 0;
    const int error = errno;
    ::unlinkat(directory, temporary.c_str(), 0);
    return error;
}

// Where the file system has no unnamed files: a file under a temporary name,
// renamed over `name` once it is whole and closed.
int write_renamed(int directory, const char* name, std::string_view bytes) {
    const std::string target = link_target(directory, name);
    if (!target.empty()) return write_renamed(AT_FDCWD, target.c_str(), bytes);
    const std::string temporary = temporary_name(name);
    descriptor file(::openat(directory, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file.get() < 0) return errno;
    int error = keep_permissions(file.get(), directory, name);
    if (!error) error = write_all(file.get(), bytes);
    const int closed = file.close();
    if (!error) error = closed;
    if (!error && ::renameat(directory, temporary.c_str(), directory, name) != 0) error = errno;
    if (error) ::unlinkat(directory, temporary.c_str(), 0);
    return error;
}

// The bytes in an unnamed file of the folder, linked under `name` once they
// are all written; EOPNOTSUPP or EISDIR where the file system or the kernel
// has no unnamed files.
int write_unnamed(int directory, const char* name, std::string_view bytes) {
    descriptor file(::openat(directory, folder_of(name).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (file.get() < 0) return errno;
    if (const int error = write_all(file.get(), bytes)) return error;
    int error = link_unnamed(file.get(), directory, name);
    if (error == EEXIST) {
        const std::string target = link_target(directory, name);
        if (!target.empty()) return write_unnamed(AT_FDCWD, target.c_str(), bytes);
        error = replace_with_unnamed(file.get(), directory, name);
    }
    const int closed = file.close();
    return error ? error : closed;
}

}  // namespace

void write_whole_file_at(int directory, const char* name, const std::string& path, std::string_view bytes) {
    int error = write_unnamed(directory, name, bytes);
    if (error == EOPNOTSUPP || error == EISDIR) error = write_renamed(directory, name, bytes);
    if (error) throw std::runtime_error("cannot write " + lcl::in_quotes(path) + ": " + std::strerror(error));
}

void write_whole_file(const std::string& path, std::string_view bytes) {
    write_whole_file_at(AT_FDCWD, path.c_str(), path, bytes);
}

renamed_when_whole::renamed_when_whole(std::string path) : path_(std::move(path)), temporary_(temporary_name(path_.c_str())) {}

renamed_when_whole::~renamed_when_whole() {
    if (!committed_) ::unlink(temporary_.c_str());
}

void renamed_when_whole::commit() {
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) throw std::runtime_error(std::strerror(errno));
    committed_ = true;
}

}  // namespace ulvetrak_cli
