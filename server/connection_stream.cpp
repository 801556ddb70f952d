#include "server/connection_stream.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ulvetrak_server {

namespace {

// Whether the socket becomes ready for `events` within `ms`.
bool ready(int socket, short events, int ms) {
    pollfd fd{socket, events, 0};
    int n;
    do n = ::poll(&fd, 1, ms);
    while (n < 0 && errno == EINTR);
    return n > 0;
}

void numeric_address(const sockaddr_storage& address, socklen_t size, std::string& ip, int& port) {
    std::array<char, NI_MAXHOST> host{};
    std::array<char, NI_MAXSERV> service{};
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&address), size, host.data(), host.size(), service.data(),
                      service.size(), NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host.data();
        port = std::atoi(service.data());
    }
}

}  // namespace

int connection_stream::wait_ms(std::chrono::milliseconds timeout, clock::time_point deadline) const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
    return int(std::max<std::chrono::milliseconds::rep>(0, std::min(timeout, left).count()));
}

bool connection_stream::wait_for_request(const std::function<bool()>& give_up) {
    if (begin_ < end_) return true;
    const auto deadline = clock::now() + limits_.keep_alive_timeout;
    // In slices, so that a server stopping closes idle connections soon.
    for (;;) {
        if (give_up()) return false;
        const int ms = wait_ms(std::chrono::milliseconds(100), deadline);
        if (ready(socket_, POLLIN, ms)) return true;
        if (clock::now() >= deadline) return false;
    }
}

void connection_stream::start_request() {
    started_ = clock::now();
    read_deadline_ = started_ + limits_.request_timeout;
    write_deadline_.reset();
    budget_ = limits_.head_bytes;
}

void connection_stream::head_read() {
    // Chunked bodies carry their sizes too: a little room for them.
    budget_ = limits_.body_bytes + 4096;
}

bool connection_stream::is_readable() const {
    return begin_ < end_ || ready(socket_, POLLIN, wait_ms(limits_.read_timeout, read_deadline_));
}

bool connection_stream::is_writable() const {
    return ready(socket_, POLLOUT, int(limits_.write_timeout.count()));
}

bool connection_stream::fill() {
    if (!ready(socket_, POLLIN, wait_ms(limits_.read_timeout, read_deadline_))) return false;
    ssize_t n;
    do n = ::recv(socket_, buffer_.data(), buffer_.size(), 0);
    while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    begin_ = 0;
    end_ = std::size_t(n);
    return true;
}

ssize_t connection_stream::read(char* ptr, size_t size) {
    if (begin_ == end_ && !fill()) return -1;
    const std::size_t n = std::min({size, end_ - begin_, budget_});
    if (n == 0) return -1;  // the request is larger than its budget
    std::memcpy(ptr, buffer_.data() + begin_, n);
    begin_ += n;
    budget_ -= n;
    return ssize_t(n);
}

ssize_t connection_stream::write(const char* ptr, size_t size) {
    if (!write_deadline_) write_deadline_ = clock::now() + limits_.request_timeout;
    if (!ready(socket_, POLLOUT, wait_ms(limits_.write_timeout, *write_deadline_))) return -1;
    ssize_t n;
    do n = ::send(socket_, ptr, size, MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    return n;
}

void connection_stream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        numeric_address(address, size, ip, port);
}

void connection_stream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        numeric_address(address, size, ip, port);
}

}  // namespace ulvetrak_server
