// ulvetrak-server: parses its options, binds, serves until SIGTERM or SIGINT,
// then finishes the requests in flight and exits 0.
#include "server/barcode_server.h"
#include "server/server_options.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* program = "ulvetrak-server";

// SIGTERM and SIGINT, blocked in every thread, are taken by one thread that stops the server.
sigset_t stop_signals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

int serve(const ulvetrak_server::server_options& o) {
    ulvetrak_server::server_settings settings;
    settings.render_workers = o.threads ? o.threads : std::max(1u, std::thread::hardware_concurrency());
    settings.quiet = o.quiet;
    settings.limits.render_queue = o.queue;
    settings.limits.connection_threads = o.connections;
    settings.limits.request_timeout = std::chrono::seconds(o.request_timeout);
    const sigset_t signals = stop_signals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    ulvetrak_server::barcode_server server(settings);
    const int port = server.bind(o.host, o.port);
    if (port < 0) {
        std::cerr << program << ": cannot listen on " << o.host << ":" << o.port << ": " << std::strerror(errno) << '\n';
        return 1;
    }
    std::cout << program << ": listening on " << (o.host.find(':') != std::string::npos ? "[" + o.host + "]" : o.host)
              << ":" << port << std::endl;
    std::atomic<bool> ended{false};
    std::thread stopper([&server, &ended, signals] {
        int taken = 0;
        sigwait(&signals, &taken);
        // A signal that comes before the server runs stops it once it does.
        while (!server.is_running() && !ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server.stop();
    });
    const bool served = server.listen_after_bind();
    ended = true;
    // The stopper waits for a signal still when the server ended otherwise.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return served ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    ulvetrak_server::server_options o;
    try {
        o = ulvetrak_server::parse_server_options(args);
    } catch (const ulvetrak_server::options_error& e) {
        std::cerr << program << ": " << e.what() << "\nTry '" << program << " --help' for more information.\n";
        return 2;
    }
    if (o.help) {
        std::cout << ulvetrak_server::server_usage();
        return std::cout.flush() ? 0 : 1;
    }
    if (o.version) {
        std::cout << program << " " << ULVETRAK_VERSION << '\n';
        return std::cout.flush() ? 0 : 1;
    }
    return serve(o);
}
