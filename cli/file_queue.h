#pragma once
// Files written by one thread at a time for many: threads that create files
// in one directory at once contend for it in the kernel and spend their time
// waiting. So a batch's workers queue their files, and whichever worker
// finds no other writing writes all that are queued, then renders again.
// No thread only writes: with as many workers as cores, each core stays busy.
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace ulvetrak_cli {

class file_queue {
public:
    file_queue() = default;
    ~file_queue();
    file_queue(const file_queue&) = delete;
    file_queue& operator=(const file_queue&) = delete;

    // Queues the file, and once a few are queued writes them unless another
    // thread is writing; waits for that thread instead when more than a limit
    // of bytes are queued. `what` names the file in a message ("line 7").
    void write(std::string what, std::string path, std::string bytes);
    // Writes every queued file, and returns the first failure
    // ("line 7: cannot write ..."), or "" when there was none.
    std::string finish();
    // Whether a file could not be written; what is queued after it is dropped.
    bool failed();
    // How many files were written so far.
    std::size_t written() const { return written_; }

private:
    struct file {
        std::string what, path, bytes;
    };
    // Writes queued files until none is left or one fails; the caller holds writing_.
    void write_queued();
    // Raises std::runtime_error naming the file when it cannot be written.
    void write_one(const file& f);
    // 0, or the error number of the write (lcl::write_whole_file_at).
    int write_in_directory(const file& f);

    std::mutex queue_mutex_;  // guards queue_, queued_bytes_ and failure_
    std::vector<file> queue_;
    std::size_t queued_bytes_ = 0;
    std::string failure_;
    std::atomic<bool> failed_{false};  // set with failure_, read without the lock by every worker for every line
    std::atomic<std::size_t> written_{0};
    std::mutex writing_;  // held by the thread writing files
    // The directory of the last file written, kept open: creating a file
    // relative to it spares the kernel looking the directory up again.
    std::string directory_path_;
    int directory_ = -1;
};

}  // namespace ulvetrak_cli
