#include "server/request_target.h"

#include <httplib.h>

namespace ulvetrak_server {

std::string target_without_code(const std::string& target) {
    const std::size_t question = target.find('?');
    if (question == std::string::npos) return target;
    std::string kept;
    httplib::detail::split(target.data() + question + 1, target.data() + target.size(), '&',
                           [&kept](const char* begin, const char* end) {
                               // The name as the library's query parser takes it: the first
                               // piece between '=' that is not empty ("=code=x" names code).
                               std::string name;
                               httplib::detail::split(begin, end, '=', [&name](const char* b, const char* e) {
                                   if (name.empty()) name.assign(b, e);
                               });
                               if (httplib::detail::decode_url(name, true) == "code") return;
                               kept += (kept.empty() ? "" : "&") + std::string(begin, end);
                           });
    return target.substr(0, question) + (kept.empty() ? "" : "?" + kept);
}

}  // namespace ulvetrak_server
