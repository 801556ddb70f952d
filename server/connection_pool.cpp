#include "server/connection_pool.h"

namespace ulvetrak_server {

namespace {

thread_local bool turning_away = false;

}  // namespace

connection_pool::connection_pool(std::size_t threads, std::size_t queue, std::atomic<std::size_t>& waiting)
    : queue_(queue), waiting_(waiting) {
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

connection_pool::~connection_pool() {
    if (!threads_.empty()) shutdown();
}

void connection_pool::enqueue(std::function<void()> task) {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        if (tasks_.size() < queue_) {
            tasks_.push_back(std::move(task));
            waiting_ = tasks_.size();
            ready_.notify_one();
            return;
        }
    }
    turning_away = true;
    task();
    turning_away = false;
}

void connection_pool::shutdown() {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        ending_ = true;
    }
    ready_.notify_all();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
}

bool connection_pool::turned_away() { return turning_away; }

void connection_pool::work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> hold(lock_);
            ready_.wait(hold, [this] { return ending_ || !tasks_.empty(); });
            if (tasks_.empty()) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
            waiting_ = tasks_.size();
        }
        task();
    }
}

}  // namespace ulvetrak_server
