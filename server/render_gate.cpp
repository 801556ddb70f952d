#include "server/render_gate.h"

namespace ulvetrak_server {

bool render_gate::enter() {
    std::unique_lock<std::mutex> hold(lock_);
    if (running_ < workers_ && waiting_ == 0) {
        ++running_;
        return true;
    }
    if (waiting_ >= queue_) return false;
    ++waiting_;
    free_.wait(hold, [this] { return running_ < workers_; });
    --waiting_;
    ++running_;
    return true;
}

void render_gate::leave() {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        --running_;
    }
    free_.notify_one();
}

std::size_t render_gate::waiting() const {
    const std::lock_guard<std::mutex> hold(lock_);
    return waiting_;
}

std::size_t render_gate::running() const {
    const std::lock_guard<std::mutex> hold(lock_);
    return running_;
}

}  // namespace ulvetrak_server
