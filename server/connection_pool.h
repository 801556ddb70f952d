#pragma once
// The HTTP library's task queue for accepted connections: a fixed number of
// threads, each serving one connection at a time, and a bounded list of
// connections waiting for one. A connection that finds the list full is
// answered at once on the accepting thread, marked by `turned_away()`, so
// that the server answers 503 instead of letting it wait without bound.
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ulvetrak_server {

class connection_pool : public httplib::TaskQueue {
public:
    // `waiting` counts the connections waiting, for the metrics.
    connection_pool(std::size_t threads, std::size_t queue, std::atomic<std::size_t>& waiting);
    ~connection_pool() override;

    void enqueue(std::function<void()> task) override;
    // Serves every connection accepted so far, then ends the threads.
    void shutdown() override;

    // Whether the task running on this thread is a connection turned away.
    static bool turned_away();

private:
    void work();

    const std::size_t queue_;
    std::atomic<std::size_t>& waiting_;
    std::deque<std::function<void()>> tasks_;
    bool ending_ = false;
    std::mutex lock_;
    std::condition_variable ready_;
    std::vector<std::thread> threads_;
};

}  // namespace ulvetrak_server
