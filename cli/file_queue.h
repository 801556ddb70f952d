#pragma once
// Files written by one thread for many: threads that create files in one
// directory at once contend for it in the kernel and spend their time
// waiting, so a batch's workers hand their files to this queue instead.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace ulvetrak_cli {

class file_queue {
public:
    file_queue();
    // Writes what is queued, then stops.
    ~file_queue();
    file_queue(const file_queue&) = delete;
    file_queue& operator=(const file_queue&) = delete;

    // Queues the file; waits while the files queued hold more than a limit of
    // bytes. `what` names it in a message ("line 7").
    void write(std::string what, std::string path, std::string bytes);
    // Waits until every queued file is written, and returns the first
    // failure ("line 7: cannot write ..."), or "" when there was none.
    std::string finish();
    // Whether a file could not be written; what is queued after it is dropped.
    bool failed();

private:
    struct file {
        std::string what, path, bytes;
    };
    void run();
    void write_one(const file& f);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<file> queue_;
    std::size_t queued_bytes_ = 0;
    bool closing_ = false;
    std::string failure_;
    // The directory of the last file written, kept open: creating a file
    // relative to it spares the kernel looking the directory up again.
    std::string directory_path_;
    int directory_ = -1;
    std::thread writer_;
};

}  // namespace ulvetrak_cli
