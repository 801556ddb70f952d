#include "server/metrics.h"

#include <sstream>

namespace ulvetrak_server {

void metrics::count_request(int status, const std::string& format) {
    const std::lock_guard<std::mutex> hold(lock_);
    ++requests_[{status, format}];
}

void metrics::observe_render(double seconds) {
    std::size_t bucket = 0;
    while (bucket < bounds.size() && seconds > bounds[bucket]) ++bucket;
    const std::lock_guard<std::mutex> hold(lock_);
    ++buckets_[bucket];
    render_seconds_ += seconds;
    ++renders_;
}

std::string metrics::text(const gauges& now) const {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    const std::lock_guard<std::mutex> hold(lock_);
    out << "# HELP ulvetrak_requests_total Requests answered, by status and format.\n"
           "# TYPE ulvetrak_requests_total counter\n";
    for (const auto& [key, count] : requests_)
        out << "ulvetrak_requests_total{status=\"" << key.first << "\",format=\"" << key.second << "\"} " << count
            << '\n';
    out << "# HELP ulvetrak_render_seconds Time taken by renders.\n"
           "# TYPE ulvetrak_render_seconds histogram\n";
    std::uint64_t cumulative = 0;
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        cumulative += buckets_[i];
        out << "ulvetrak_render_seconds_bucket{le=\"" << bounds[i] << "\"} " << cumulative << '\n';
    }
    out << "ulvetrak_render_seconds_bucket{le=\"+Inf\"} " << renders_ << '\n'
        << "ulvetrak_render_seconds_sum " << render_seconds_ << '\n'
        << "ulvetrak_render_seconds_count " << renders_ << '\n';
    out << "# HELP ulvetrak_render_queue_length Requests waiting for a render worker.\n"
           "# TYPE ulvetrak_render_queue_length gauge\n"
           "ulvetrak_render_queue_length "
        << now.render_queue
        << "\n# HELP ulvetrak_renders_running Renders running now.\n"
           "# TYPE ulvetrak_renders_running gauge\n"
           "ulvetrak_renders_running "
        << now.renders_running
        << "\n# HELP ulvetrak_connection_queue_length Connections accepted and waiting for a connection thread.\n"
           "# TYPE ulvetrak_connection_queue_length gauge\n"
           "ulvetrak_connection_queue_length "
        << now.connection_queue << '\n';
    return out.str();
}

}  // namespace ulvetrak_server
