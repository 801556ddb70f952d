#include "platform/files/temporary_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

namespace lcl {

namespace {

constexpr const char prefix[] = ".ulvetrak-";

std::atomic<unsigned> names_made{0};

// A name the signal handler removes: its folder and the name, written before
// the folder is published, read by the handler with no lock.
struct remembered {
    std::atomic<int> folder{-1};
    char name[64] = {};
};
std::array<remembered, 64> remembered_names;

void remove_remembered_and_end(int signal_number) {
    for (remembered& r : remembered_names) {
        const int folder = r.folder.load();
        if (folder >= 0) ::unlinkat(folder, r.name, 0);
    }
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}

// Installs the handler for the signals that end a run, where the program has none of its own.
void handle_ending_signals() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
            struct sigaction current {};
            if (::sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
            struct sigaction handler {};
            handler.sa_handler = remove_remembered_and_end;
            sigemptyset(&handler.sa_mask);
            ::sigaction(signal_number, &handler, nullptr);
        }
    });
}

// The process id in a temporary name of ours, or 0 when `name` is none.
pid_t pid_in(const char* name) {
    if (std::strncmp(name, prefix, sizeof prefix - 1) != 0) return 0;
    long pid = 0;
    unsigned number = 0;
    int length = 0;
    if (std::sscanf(name + sizeof prefix - 1, "%ld-%u.tmp%n", &pid, &number, &length) != 2 ||
        name[sizeof prefix - 1 + std::size_t(length)] != '\0' || pid <= 0)
        return 0;
    return pid_t(pid);
}

// Removes from the folder the temporary names, owned by this user, of processes that no longer run.
void remove_names_of_ended_runs(int folder) {
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const pid_t pid = pid_in(entry->d_name);
        struct stat status;
        if (pid == 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
            status.st_uid == ::geteuid())
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(entries);
}

// Whether the folder has not yet been cleaned by this process.
bool first_visit(int folder) {
    static std::mutex lock;
    static std::set<std::pair<dev_t, ino_t>> visited;
    struct stat status;
    if (::fstat(folder, &status) != 0) return false;
    const std::lock_guard<std::mutex> hold(lock);
    return visited.insert({status.st_dev, status.st_ino}).second;
}

}  // namespace

std::string temporary_name_in(int folder) {
    if (first_visit(folder)) remove_names_of_ended_runs(folder);
    return prefix + std::to_string(::getpid()) + "-" + std::to_string(names_made++) + ".tmp";
}

void remember_temporary_name(int folder, const std::string& name) {
    if (name.size() >= sizeof remembered{}.name) return;
    handle_ending_signals();
    static std::mutex lock;
    const std::lock_guard<std::mutex> hold(lock);
    for (remembered& r : remembered_names) {
        if (r.folder.load() >= 0) continue;
        std::memcpy(r.name, name.c_str(), name.size() + 1);
        r.folder.store(folder);
        return;
    }
}

void forget_temporary_name(int folder, const std::string& name) {
    for (remembered& r : remembered_names)
        if (r.folder.load() == folder && name == r.name) r.folder.store(-1);
}

}  // namespace lcl
