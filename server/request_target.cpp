#include "server/request_target.h"

#include <httplib.h>

namespace ulvetrak_server {

std::string target_without_code(const std::string& target) {
    const std::size_t question = target.find('?');
    if (question == std::string::npos) return target;
    std::string kept;
    httplib::detail::split(target.data() + question + 1, target.data() + target.size(), '&',
                           [&kept](const char* begin, const char* end) {
                               const std::string part(begin, end);
                               const std::string name = httplib::detail::decode_url(part.substr(0, part.find('=')), true);
                               if (name == "code") return;
                               kept += (kept.empty() ? "" : "&") + part;
                           });
    return target.substr(0, question) + (kept.empty() ? "" : "?" + kept);
}

}  // namespace ulvetrak_server
