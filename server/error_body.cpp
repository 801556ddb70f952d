#include "server/error_body.h"

#include <nlohmann/json.hpp>

namespace ulvetrak_server {

namespace {

const char* severity_name(ulvetraku::severity level) {
    return level == ulvetraku::severity::error ? "error" : "warning";
}

}  // namespace

std::string error_body(const std::string& error, const std::string& option,
                       const std::vector<ulvetraku::finding>& findings) {
    nlohmann::json body = {{"error", error}, {"findings", nlohmann::json::array()}};
    if (!option.empty()) body["option"] = option;
    for (const ulvetraku::finding& f : findings)
        body["findings"].push_back({{"severity", severity_name(f.level)}, {"position", f.position}, {"message", f.message}});
    // Bytes that are not UTF-8 (a code's, quoted in a message) are replaced, never refused.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace ulvetrak_server
