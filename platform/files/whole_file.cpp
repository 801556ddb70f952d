#include "platform/files/whole_file.h"

#include "platform/files/temporary_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace lcl {

namespace {

// linkat with AT_EMPTY_PATH needs a capability that most users lack; after
// its first refusal only the file's /proc path is tried, which works for all.
std::atomic<bool> empty_path_refused{false};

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
int link_unnamed(int fd, int folder, const char* name) {
    if (!empty_path_refused) {
        if (::linkat(fd, "", folder, name, AT_EMPTY_PATH) == 0) return 0;
        if (errno != ENOENT && errno != EPERM) return errno;
        empty_path_refused = true;
    }
    char proc_path[40];
    std::snprintf(proc_path, sizeof proc_path, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, proc_path, folder, name, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The last part of a path, and the folder before it ("." when it has none).
std::string leaf_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

struct whole_file::state {
    int out = -1;                  // where the bytes go
    int folder = -1;               // the folder the file takes its name in
    std::string leaf;              // its name there
    bool stream = false;           // a device or a pipe, written into
    bool replaces = false;         // a regular file is there, whose owner and permissions the new one keeps
    struct stat existing {};       // that file
    std::string temporary;         // the named temporary file, where the folder has no unnamed files

    ~state() {
        if (out >= 0) ::close(out);
        if (!temporary.empty()) {
            ::unlinkat(folder, temporary.c_str(), 0);
            forget_temporary_name(folder, temporary);
        }
        if (folder >= 0) ::close(folder);
    }

    // 0, or the error number; finds what is under the name, opened as the kernel opens it.
    int open(int directory, const char* name) {
        const int target = ::openat(directory, name, O_PATH | O_CLOEXEC);
        if (target < 0) return errno == ENOENT ? open_new(directory, name) : errno;
        struct stat status;
        const int error = ::fstat(target, &status) == 0 ? open_existing(directory, name, target, status) : errno;
        ::close(target);
        return error;
    }

    int open_new(int directory, const char* name) {
        struct stat status;
        if (::fstatat(directory, name, &status, AT_SYMLINK_NOFOLLOW) == 0) return dangling_link;
        return make_file(directory, folder_of(name), leaf_of(name));
    }

    int open_existing(int directory, const char* name, int target, const struct stat& status) {
        if (S_ISDIR(status.st_mode)) return EISDIR;
        if (!S_ISREG(status.st_mode)) {
            stream = true;
            out = ::openat(directory, name, O_WRONLY | O_NOCTTY | O_CLOEXEC);
            return out < 0 ? errno : 0;
        }
        if (status.st_nlink > 1) return hard_linked_file;
        existing = status;
        replaces = true;
        struct stat named;
        if (::fstatat(directory, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && same_file(named, status))
            return make_file(directory, folder_of(name), leaf_of(name));
        // Reached through a link: the file's own folder, as the kernel found the file.
        char proc_path[40], path[4096];
        std::snprintf(proc_path, sizeof proc_path, "/proc/self/fd/%d", target);
        const ssize_t length = ::readlink(proc_path, path, sizeof path);
        if (length <= 0 || std::size_t(length) == sizeof path || path[0] != '/') return changed_file;
        const std::string found(path, std::size_t(length));
        return make_file(AT_FDCWD, folder_of(found), leaf_of(found));
    }

    // Opens the folder and the file to write; the folder must still hold the file found there.
    int make_file(int directory, const std::string& folder_name, const std::string& leaf_name) {
        folder = ::openat(directory, folder_name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0) return errno;
        leaf = leaf_name;
        if (int error = still_there()) return error;
        out = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (out >= 0) return 0;
        if (errno != EOPNOTSUPP && errno != EISDIR) return errno;
        temporary = temporary_name_in(folder);
        remember_temporary_name(folder, temporary);
        out = ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (out >= 0) return 0;
        const int error = errno;
        forget_temporary_name(folder, temporary);
        temporary.clear();
        return error;
    }

    // 0 when the name in the folder is still the file that is replaced (or none is).
    int still_there() const {
        if (!replaces) return 0;
        struct stat now;
        return ::fstatat(folder, leaf.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && same_file(now, existing)
                   ? 0
                   : changed_file;
    }

    // Gives the new file the owner, group and permissions of the one it replaces.
    int keep_owner_and_permissions() const {
        mode_t mode = existing.st_mode & 07777;
        if (::fchown(out, existing.st_uid, existing.st_gid) != 0) {
            mode &= ~mode_t(S_ISUID);
            if (::fchown(out, uid_t(-1), existing.st_gid) != 0) mode &= ~mode_t(S_ISGID);
        }
        return ::fchmod(out, mode) == 0 ? 0 : errno;
    }

    int commit() {
        if (stream) return close_out();
        if (replaces) {
            if (int error = keep_owner_and_permissions()) return error;
            if (int error = still_there()) return error;
        }
        if (temporary.empty()) {
            int error = replaces ? EEXIST : link_unnamed(out, folder, leaf.c_str());
            if (error == EEXIST) error = replace_with_unnamed();
            if (error) return error;
        } else {
            if (int error = close_out()) return error;
            if (::renameat(folder, temporary.c_str(), folder, leaf.c_str()) != 0) return errno;
            forget_temporary_name(folder, temporary);
            temporary.clear();
        }
        return close_out();
    }

    // The unnamed file takes a temporary name, then the file's name in one rename.
    int replace_with_unnamed() {
        const std::string name = temporary_name_in(folder);
        remember_temporary_name(folder, name);
        int error = link_unnamed(out, folder, name.c_str());
        if (!error && ::renameat(folder, name.c_str(), folder, leaf.c_str()) != 0) {
            error = errno;
            ::unlinkat(folder, name.c_str(), 0);
        }
        forget_temporary_name(folder, name);
        return error;
    }

    int close_out() {
        if (out < 0) return 0;
        const int fd = out;
        out = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }
};

std::string file_error_text(int error) {
    switch (error) {
        case hard_linked_file:
            return "it has other names (hard links), which a new file would not reach; remove them or write "
                   "another name";
        case changed_file: return "it was replaced by another file while it was written";
        case dangling_link: return "it is a symbolic link to a file that does not exist";
        default: return std::strerror(error);
    }
}

whole_file::whole_file(int directory, const char* name) : state_(new state) {
    error_ = state_->open(directory, name);
}

whole_file::whole_file(const std::string& path) : whole_file(AT_FDCWD, path.c_str()) {}

whole_file::~whole_file() { delete state_; }

int whole_file::write(std::string_view bytes) {
    if (!error_) error_ = write_all(state_->out, bytes);
    return error_;
}

int whole_file::commit() {
    if (!error_) error_ = state_->commit();
    return error_;
}

int write_whole_file_at(int directory, const char* name, std::string_view bytes) {
    whole_file file(directory, name);
    file.write(bytes);
    return file.commit();
}

int write_whole_file(const std::string& path, std::string_view bytes) {
    return write_whole_file_at(AT_FDCWD, path.c_str(), bytes);
}

}  // namespace lcl
