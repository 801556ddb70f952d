#pragma once
// The HTTP library's stream over one accepted socket, with the bounds the
// library leaves out: a request must arrive whole, and its answer leave,
// within the request timeout however slowly its bytes trickle in, and its
// head and body may take only so many bytes. The library reads the request
// and writes the answer through it; nothing here reads HTTP.
#include "server/http_limits.h"

#include <httplib.h>

#include <array>
#include <chrono>
#include <functional>
#include <optional>

namespace ulvetrak_server {

class connection_stream : public httplib::Stream {
public:
    using clock = std::chrono::steady_clock;

    connection_stream(int socket, const http_limits& limits) : socket_(socket), limits_(limits) {}

    // Waits up to the keep-alive timeout for the next request's first byte;
    // false when none comes, or at once when `give_up` says so.
    bool wait_for_request(const std::function<bool()>& give_up);
    // The next request begins: its deadline and its head's byte budget.
    void start_request();
    // The head has been read: the body's byte budget from here.
    void head_read();
    clock::time_point request_started() const { return started_; }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return socket_; }

private:
    // Milliseconds to wait: the timeout, or less when the deadline comes first; 0 past it.
    int wait_ms(std::chrono::milliseconds timeout, clock::time_point deadline) const;
    bool fill();

    int socket_;
    const http_limits& limits_;
    std::array<char, 4096> buffer_{};
    std::size_t begin_ = 0, end_ = 0;
    std::size_t budget_ = 0;
    clock::time_point started_{}, read_deadline_{};
    std::optional<clock::time_point> write_deadline_;
};

}  // namespace ulvetrak_server
