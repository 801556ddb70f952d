#pragma once
// The server's counters in the Prometheus text format: requests by status
// and format, render seconds as a histogram, and the gauges the caller
// reads at the time of the scrape (queue lengths, renders running).
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace ulvetrak_server {

struct gauges {
    std::size_t render_queue = 0;      // requests waiting for a render worker
    std::size_t renders_running = 0;
    std::size_t connection_queue = 0;  // connections accepted, waiting for a connection thread
};

class metrics {
public:
    void count_request(int status, const std::string& format);
    void observe_render(double seconds);
    std::string text(const gauges& now) const;

private:
    static constexpr std::array<double, 12> bounds{0.0001, 0.00025, 0.0005, 0.001, 0.0025, 0.005,
                                                   0.01,   0.025,   0.05,   0.1,   0.5,    1};
    std::map<std::pair<int, std::string>, std::uint64_t> requests_;
    std::array<std::uint64_t, bounds.size() + 1> buckets_{};  // the last one: above every bound
    double render_seconds_ = 0;
    std::uint64_t renders_ = 0;
    mutable std::mutex lock_;
};

}  // namespace ulvetrak_server
