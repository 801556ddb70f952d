#include "server/server_options.h"

#include "platform/strings/quoted.h"

#include <charconv>
#include <string_view>

namespace ulvetrak_server {

namespace {

constexpr std::size_t most_threads = 1024;
constexpr std::size_t longest_queue = 65536;
constexpr std::size_t most_connections = 65536;
constexpr std::size_t longest_timeout = 3600;

std::size_t count(std::string_view option, std::string_view value, std::size_t low, std::size_t high) {
    std::size_t n = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (error != std::errc() || end != value.data() + value.size() || n < low || n > high)
        throw options_error(std::string(option) + ": " + lcl::in_quotes(value) + " is not a number from " +
                            std::to_string(low) + " to " + std::to_string(high));
    return n;
}

// HOST:PORT, the host of an IPv6 address in brackets ([::1]:8080).
void read_listen(server_options& o, std::string_view value) {
    const std::size_t colon = value.rfind(':');
    if (colon == std::string_view::npos || colon == 0)
        throw options_error("--listen: " + lcl::in_quotes(value) + " is not HOST:PORT (127.0.0.1:8080, [::1]:8080)");
    std::string_view host = value.substr(0, colon);
    if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
    o.host = host;
    o.port = int(count("--listen", value.substr(colon + 1), 0, 65535));
}

}  // namespace

server_options parse_server_options(std::span<const std::string> args) {
    server_options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::string_view value;
        bool has_value = false;
        if (name.starts_with("--") && name.find('=') != std::string_view::npos) {
            value = name.substr(name.find('=') + 1);
            name = name.substr(0, name.find('='));
            has_value = true;
        }
        const auto take = [&]() -> std::string_view {
            if (has_value) return value;
            if (i + 1 == args.size()) throw options_error(std::string(name) + " needs a value");
            return args[++i];
        };
        const auto no_value = [&] {
            if (has_value) throw options_error(std::string(name) + " takes no value");
        };
        if (name == "--listen")
            read_listen(o, take());
        else if (name == "--threads")
            o.threads = count(name, take(), 1, most_threads);
        else if (name == "--queue")
            o.queue = count(name, take(), 0, longest_queue);
        else if (name == "--connections")
            o.connections = count(name, take(), 1, most_connections);
        else if (name == "--request-timeout")
            o.request_timeout = count(name, take(), 1, longest_timeout);
        else if (name == "--quiet")
            no_value(), o.quiet = true;
        else if (name == "--help")
            no_value(), o.help = true;
        else if (name == "--version")
            no_value(), o.version = true;
        else
            throw options_error("unknown option " + lcl::in_quotes(args[i]));
    }
    return o;
}

const std::string& server_usage() {
    static const std::string text =
        "Usage: ulvetrak-server [OPTION]...\n"
        "Serve barcodes over HTTP: GET /barcode?kind=code128&code=Hello&format=png, or POST /barcode\n"
        "with a JSON object of the same names (the ulvetrak command's long options, '_' or '-').\n"
        "\n"
        "  --listen HOST:PORT  the address to listen on (default 127.0.0.1:8080; [::1]:8080 for IPv6;\n"
        "                      port 0 chooses a free one, printed on standard output)\n"
        "  --threads N         render workers (default: one per core)\n"
        "  --queue N           requests that may wait for a render worker; more get 503 (default 64)\n"
        "  --connections N     connections served at once, each by a thread of its own (default 64);\n"
        "                      256 more may wait for one, and more than that get 503\n"
        "  --request-timeout S seconds a request may take to arrive whole, and its answer to leave\n"
        "                      (default 10); slower clients are cut off\n"
        "  --quiet             no log line per request on standard error\n"
        "  --help              show this help and exit\n"
        "  --version           show the version and exit\n"
        "\n"
        "Formats: png bmp svg pdf eps pattern. Also GET /healthz and GET /metrics (Prometheus).\n"
        "SIGTERM or SIGINT: stop accepting, finish what is in flight, exit 0.\n";
    return text;
}

}  // namespace ulvetrak_server
