#pragma once
// ulvetrak-server's HTTP server: the HTTP library's server with its routes
// (/barcode, /healthz, /metrics), the bounded connection pool and render
// queue, and one log line a request. The library parses and writes HTTP; this
// class serves each connection through a connection_stream, which bounds the
// time and bytes a request may take.
#include "server/http_limits.h"
#include "server/metrics.h"
#include "server/render_gate.h"

#include <httplib.h>

#include <atomic>
#include <string>

namespace ulvetrak_server {

struct server_settings {
    std::size_t render_workers = 1;
    bool quiet = false;  // no log lines
    http_limits limits;
};

class barcode_server : public httplib::Server {
public:
    explicit barcode_server(const server_settings& settings);

    // Binds the address; the port bound (the one given, or the one chosen
    // for port 0), or -1 with errno set.
    int bind(const std::string& host, int port);

private:
    bool process_and_close_socket(socket_t sock) override;
    void serve(socket_t sock);
    void turn_away(socket_t sock);
    bool stopping() const { return svr_sock_ == INVALID_SOCKET; }

    void add_routes();
    void answer_barcode(const httplib::Request& req, httplib::Response& res, bool from_body);
    void log(const httplib::Request& req, const httplib::Response& res);
    void log_line(const std::string& method, const std::string& target, int status, std::size_t bytes,
                  long long microseconds);

    server_settings settings_;
    render_gate gate_;
    metrics metrics_;
    std::atomic<std::size_t> connections_waiting_{0};
};

}  // namespace ulvetrak_server
