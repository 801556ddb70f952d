#pragma once
// The bounds on what one client may take from the server: bytes, time and
// threads. The request line is bounded by the HTTP library itself (8,192
// bytes, 414 beyond); everything else here.
#include <chrono>
#include <cstddef>

namespace ulvetrak_server {

struct http_limits {
    std::chrono::milliseconds read_timeout{5000};        // one read waits at most this long
    std::chrono::milliseconds write_timeout{5000};       // one write waits at most this long
    std::chrono::milliseconds keep_alive_timeout{5000};  // an idle connection is closed after it
    std::chrono::milliseconds request_timeout{10000};    // a request must arrive whole within it, its answer leave within it
    std::size_t head_bytes = 16384;                      // request line and headers together
    std::size_t body_bytes = 65536;                      // a POST body (413 beyond)
    std::size_t keep_alive_requests = 1000;              // requests on one connection
    std::size_t connection_threads = 64;                 // connections served at once
    std::size_t connection_queue = 256;                  // connections waiting for a thread (503 beyond)
    std::size_t render_queue = 64;                       // requests waiting for a render worker (503 beyond)
};

}  // namespace ulvetrak_server
