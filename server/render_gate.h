#pragma once
// The bounded queue in front of the render workers: at most `workers`
// renders run at once, at most `queue` requests wait for one, and a request
// that finds the queue full is turned away at once (503) rather than waiting
// without bound.
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace ulvetrak_server {

class render_gate {
public:
    render_gate(std::size_t workers, std::size_t queue) : workers_(workers), queue_(queue) {}

    // Waits for a free worker; false at once when the queue is full.
    bool enter();
    void leave();

    std::size_t waiting() const;
    std::size_t running() const;

private:
    const std::size_t workers_, queue_;
    std::size_t running_ = 0, waiting_ = 0;
    mutable std::mutex lock_;
    std::condition_variable free_;
};

// A worker held for one render.
class render_slot {
public:
    explicit render_slot(render_gate& gate) : gate_(gate), held_(gate.enter()) {}
    ~render_slot() {
        if (held_) gate_.leave();
    }
    render_slot(const render_slot&) = delete;
    render_slot& operator=(const render_slot&) = delete;
    bool held() const { return held_; }

private:
    render_gate& gate_;
    bool held_;
};

}  // namespace ulvetrak_server
