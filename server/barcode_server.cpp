#include "server/barcode_server.h"

#include "platform/strings/quoted.h"
#include "server/barcode_render.h"
#include "server/barcode_request.h"
#include "server/connection_pool.h"
#include "server/connection_stream.h"
#include "server/error_body.h"
#include "server/request_target.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <string_view>

namespace ulvetrak_server {

namespace {

using clock = std::chrono::steady_clock;

constexpr const char* json_type = "application/json";
constexpr int listen_backlog = 1024;
// How long a client turned away with 503 is asked to wait.
constexpr const char* retry_after_seconds = "1";

// What the request on this thread is: its connection, and the format its
// answer carries (for the metrics).
thread_local connection_stream* current_stream = nullptr;
thread_local std::string current_format;

const char* status_error(int status) {
    switch (status) {
    case 400: return "the request cannot be read as HTTP";
    case 404: return "no such resource: /barcode, /healthz and /metrics are served";
    case 405: return "method not allowed";
    case 413: return "the body is larger than the server takes";
    case 411: return "a POST request states its body's length (Content-Length)";
    case 414: return "the request line is longer than the server takes";
    case 503: return "the server is busy; retry after the Retry-After seconds";
    default: return "the request failed";
    }
}

// An entity tag without its weak mark.
std::string_view opaque(std::string_view tag) { return tag.starts_with("W/") ? tag.substr(2) : tag; }

// Whether an If-None-Match header names the ETag (weak comparison, "*" for any).
bool matches(const std::string& if_none_match, const std::string& etag) {
    std::size_t begin = 0;
    while (begin <= if_none_match.size()) {
        std::size_t end = if_none_match.find(',', begin);
        if (end == std::string::npos) end = if_none_match.size();
        std::string tag = if_none_match.substr(begin, end - begin);
        tag.erase(0, tag.find_first_not_of(" \t"));
        tag.erase(tag.find_last_not_of(" \t") + 1);
        if (tag == "*" || opaque(tag) == opaque(etag)) return true;
        begin = end + 1;
    }
    return false;
}

void set_error(httplib::Response& res, int status, const std::string& error, const std::string& option = {}) {
    res.status = status;
    res.set_header("Cache-Control", "no-store");
    res.set_content(error_body(error, option), json_type);
}

// The methods each path serves (HEAD with GET).
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> served{
    {{"/barcode", "GET, HEAD, POST"}, {"/healthz", "GET, HEAD"}, {"/metrics", "GET, HEAD"}}};

// Answers, before any body is read, what the routes do not take: another
// method on a served path (405), a POST without a stated length (411; the
// library would read its body until the client closes). The connection
// closes after them, since a body may follow unread.
bool refused_before_body(const httplib::Request& req, httplib::Response& res) {
    for (const auto& [path, allowed] : served) {
        if (req.path != path) continue;
        const bool post = req.method == "POST";
        const std::string listed = ", " + std::string(allowed) + ",";
        if (listed.find(", " + req.method + ",") == std::string::npos) {
            set_error(res, 405, "method not allowed; use " + std::string(allowed));
            res.set_header("Allow", std::string(allowed));
        } else if (post && !req.has_header("Content-Length") && !req.has_header("Transfer-Encoding")) {
            set_error(res, 411, "a POST request states its body's length (Content-Length)");
        } else {
            return false;
        }
        res.set_header("Connection", "close");
        return true;
    }
    return false;
}

}  // namespace

barcode_server::barcode_server(const server_settings& settings)
    : settings_(settings), gate_(settings.render_workers, settings.limits.render_queue) {
    const http_limits& l = settings_.limits;
    new_task_queue = [this] {
        return new connection_pool(settings_.limits.connection_threads, settings_.limits.connection_queue,
                                   connections_waiting_);
    };
    set_payload_max_length(l.body_bytes);
    set_keep_alive_max_count(l.keep_alive_requests);
    // What the Keep-Alive header tells clients; connection_stream keeps to it.
    set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(l.keep_alive_timeout).count());
    set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (current_stream) current_stream->head_read();
        return refused_before_body(req, res) ? httplib::Server::HandlerResponse::Handled
                                             : httplib::Server::HandlerResponse::Unhandled;
    });
    set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) set_error(res, res.status, status_error(res.status));
    });
    set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        set_error(res, 500, "the server failed on this request");
    });
    // The address is this server's alone (the library would share it with SO_REUSEPORT).
    set_socket_options([](socket_t sock) {
        const int on = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    // Counted before the answer leaves, so that a client that has its answer finds it counted.
    set_post_routing_handler([this](const httplib::Request&, httplib::Response& res) {
        metrics_.count_request(res.status, current_format.empty() ? "none" : current_format);
    });
    set_logger([this](const httplib::Request& req, const httplib::Response& res) { log(req, res); });
    add_routes();
}

int barcode_server::bind(const std::string& host, int port) {
    const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    // The library listens with a short backlog; a burst of connections needs a longer one.
    if (bound >= 0) ::listen(svr_sock_, listen_backlog);
    return bound;
}

void barcode_server::add_routes() {
    Get("/barcode", [this](const httplib::Request& req, httplib::Response& res) { answer_barcode(req, res, false); });
    Post("/barcode", [this](const httplib::Request& req, httplib::Response& res) { answer_barcode(req, res, true); });
    Get("/healthz", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        res.set_content("ok\n", "text/plain; charset=utf-8");
    });
    Get("/metrics", [this](const httplib::Request&, httplib::Response& res) {
        gauges now;
        now.render_queue = gate_.waiting();
        now.renders_running = gate_.running();
        now.connection_queue = connections_waiting_;
        res.set_header("Cache-Control", "no-store");
        res.set_content(metrics_.text(now), "text/plain; version=0.0.4; charset=utf-8");
    });
}

void barcode_server::answer_barcode(const httplib::Request& req, httplib::Response& res, bool from_body) {
    barcode_request request;
    try {
        if (from_body && req.target.find('?') != std::string::npos)
            throw request_error("", "a POST request gives its options in the body alone, not in the query");
        request = from_body ? request_from_json(req.body) : request_from_params(req.params);
        current_format = request.format;
        check_options(request);
    } catch (const request_error& e) {
        return set_error(res, 400, e.what(), e.option());
    }
    const std::string etag = request.etag();
    if (matches(req.get_header_value("If-None-Match"), etag)) {
        res.status = 304;
        res.set_header("ETag", etag);
        res.set_header("Cache-Control", "public, max-age=31536000");
        return;
    }
    const render_slot slot(gate_);
    if (!slot.held()) {
        set_error(res, 503, status_error(503));
        res.set_header("Retry-After", retry_after_seconds);
        return;
    }
    const auto start = clock::now();
    barcode_answer answer = render_barcode(request);
    metrics_.observe_render(std::chrono::duration<double>(clock::now() - start).count());
    res.status = answer.status;
    if (answer.status == 200) {
        res.set_header("ETag", etag);
        res.set_header("Cache-Control", "public, max-age=31536000");
    } else {
        res.set_header("Cache-Control", "no-store");
    }
    res.set_content(std::move(answer.body), answer.media_type.c_str());
}

bool barcode_server::process_and_close_socket(socket_t sock) {
    const int on = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (connection_pool::turned_away())
        turn_away(sock);
    else
        serve(sock);
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return true;
}

void barcode_server::serve(socket_t sock) {
    connection_stream stream(sock, settings_.limits);
    current_stream = &stream;
    bool first = true;
    // Each connection is served at least once, even when the server stops
    // after accepting it; then as long as the client keeps it alive.
    for (std::size_t left = settings_.limits.keep_alive_requests; left > 0; --left) {
        if (!stream.wait_for_request([this, first] { return !first && stopping(); })) break;
        first = false;
        stream.start_request();
        current_format = "none";
        bool closed = false;
        if (!process_request(stream, left == 1 || stopping(), closed, nullptr) || closed) break;
    }
    current_stream = nullptr;
}

void barcode_server::turn_away(socket_t sock) {
    const std::string body = error_body(status_error(503));
    const std::string answer = "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\n"
                               "Retry-After: " + std::string(retry_after_seconds) +
                               "\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) +
                               "\r\n\r\n" + body;
    // The accepting thread must not wait: what fits in the socket's buffer goes.
    if (::send(sock, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0) {
        // The client is gone; there is no one to tell.
    }
    metrics_.count_request(503, "none");
    log_line("-", "-", 503, body.size(), 0);
}

void barcode_server::log(const httplib::Request& req, const httplib::Response& res) {
    if (settings_.quiet) return;
    const long long microseconds =
        current_stream
            ? std::chrono::duration_cast<std::chrono::microseconds>(clock::now() - current_stream->request_started()).count()
            : 0;
    const std::size_t bytes = req.method == "HEAD" ? 0 : res.body.size();
    log_line(req.method.empty() ? "-" : req.method, req.target.empty() ? "-" : target_without_code(req.target), res.status, bytes, microseconds);
}

void barcode_server::log_line(const std::string& method, const std::string& target, int status, std::size_t bytes,
                              long long microseconds) {
    if (settings_.quiet) return;
    const std::string line = lcl::escaped(method) + " " + lcl::escaped(target) + " " + std::to_string(status) + " " +
                             std::to_string(bytes) + " " + std::to_string(microseconds) + "us\n";
    // One write a line, so that lines of several threads never mix.
    if (::write(STDERR_FILENO, line.data(), line.size()) < 0) {
        // Standard error is closed; the server goes on without its log.
    }
}

}  // namespace ulvetrak_server
