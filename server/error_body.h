#pragma once
// The JSON bodies of error answers: {"error": ..., "option": ..., "findings":
// [{"severity": ..., "position": ..., "message": ...}]}.
#include "symbologies/findings.h"

#include <string>
#include <vector>

namespace ulvetrak_server {

std::string error_body(const std::string& error, const std::string& option = {},
                       const std::vector<ulvetraku::finding>& findings = {});

}  // namespace ulvetrak_server
