#include "cli/file_queue.h"

#include "control/rendering.h"
#include "platform/files/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <string_view>

namespace ulvetrak_cli {

namespace {
// Enough for a few thousand usual pictures, and a bound for huge ones.
constexpr std::size_t queued_bytes_limit = std::size_t(64) << 20;
// Files are written some at a time, which keeps the kernel's work on one
// thread for a while rather than moving it from core to core for every file.
constexpr std::size_t files_per_turn = 16;
}  // namespace

file_queue::~file_queue() {
    finish();
    if (directory_ >= 0) ::close(directory_);
}

void file_queue::write(std::string what, std::string path, std::string bytes) {
    bool over_limit = false, turn_due = false;
    {
        const std::lock_guard lock(queue_mutex_);
        if (!failure_.empty()) return;
        queued_bytes_ += bytes.size();
        over_limit = queued_bytes_ >= queued_bytes_limit;
        queue_.push_back({std::move(what), std::move(path), std::move(bytes)});
        turn_due = queue_.size() >= files_per_turn;
    }
    if (!turn_due && !over_limit) return;
    std::unique_lock writer(writing_, std::defer_lock);
    if (over_limit)
        writer.lock();
    else if (!writer.try_lock())
        return;
    write_queued();
}

std::string file_queue::finish() {
    {
        const std::lock_guard writer(writing_);
        write_queued();
    }
    const std::lock_guard lock(queue_mutex_);
    return failure_;
}

bool file_queue::failed() { return failed_; }

// Takes all queued files at once, and writes them without holding the
// queue's lock, so that other threads queue theirs meanwhile.
void file_queue::write_queued() {
    std::vector<file> taken;
    for (;;) {
        {
            const std::lock_guard lock(queue_mutex_);
            if (queue_.empty() || !failure_.empty()) return;
            taken.swap(queue_);
            queued_bytes_ = 0;
        }
        for (const file& f : taken) {
            try {
                write_one(f);
            } catch (const std::exception& e) {
                const std::lock_guard lock(queue_mutex_);
                failure_ = f.what + ": " + e.what();
                failed_ = true;
                queue_.clear();
                return;
            }
        }
        taken.clear();
    }
}

void file_queue::write_one(const file& f) {
    if (const int error = write_in_directory(f))
        throw std::runtime_error(ulvetraku::write_failure(f.path, lcl::file_error_text(error)));
    ++written_;
}

int file_queue::write_in_directory(const file& f) {
    const std::size_t slash = f.path.rfind('/');
    if (slash == std::string::npos) return lcl::write_whole_file(f.path, f.bytes);
    const std::string_view directory = std::string_view(f.path).substr(0, slash + 1);
    if (directory != directory_path_) {
        if (directory_ >= 0) ::close(directory_);
        directory_path_ = directory;
        directory_ = ::open(directory_path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    // A directory that cannot be opened is left to the file's own open, for its error.
    if (directory_ < 0) return lcl::write_whole_file(f.path, f.bytes);
    return lcl::write_whole_file_at(directory_, f.path.c_str() + slash + 1, f.bytes);
}

}  // namespace ulvetrak_cli
