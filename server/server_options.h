#pragma once
// ulvetrak-server's command line: where to listen, how many render workers,
// how long their queue, and whether to log.
#include <stdexcept>
#include <span>
#include <string>

namespace ulvetrak_server {

class options_error : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct server_options {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::size_t threads = 0;  // render workers; 0: one per core
    std::size_t queue = 64;   // requests waiting for a worker
    std::size_t connections = 64;     // connections served at once
    std::size_t request_timeout = 10;  // seconds a request may take to arrive, and its answer to leave
    bool quiet = false;
    bool help = false;
    bool version = false;
};

// Reads the arguments after the program name; raises options_error naming the option.
server_options parse_server_options(std::span<const std::string> args);

const std::string& server_usage();

}  // namespace ulvetrak_server
