#pragma once
// A request's target as the log shows it: the path and the query without
// the `code` parameter, whose value may be private.
#include <string>

namespace ulvetrak_server {

std::string target_without_code(const std::string& target);

}  // namespace ulvetrak_server
