#pragma once
// A barcode request rendered as the ulvetrak command renders the same
// options: the command's parser reads them, the command's render, symbol
// check and file writers make the answer, so the bytes are the command's.
#include "server/barcode_request.h"

#include "symbologies/findings.h"

#include <string>
#include <vector>

namespace ulvetrak_server {

struct barcode_answer {
    int status = 200;  // 200, or 400 for options the command refuses and codes the check refuses
    std::string body;  // the file's bytes, or a JSON error
    std::string media_type;
};

// Reads the options as the command does; raises request_error naming the
// option the command refuses. Cheap: renders nothing.
void check_options(const barcode_request& request);

// Renders the request; never raises for anything the request holds.
barcode_answer render_barcode(const barcode_request& request);

}  // namespace ulvetrak_server
