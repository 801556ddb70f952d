#pragma once
// A barcode request, from a query string's parameters or a JSON object: the
// output format and the command's long options by name (`code_set` or
// `code-set`), normalised and sorted, so that the same request always has the
// same canonical text and ETag whatever its order or spelling. Options that
// name a file, a path or a form on the server are refused here.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ulvetrak_server {

// A request that cannot be understood; `option` names what to change (empty
// when the request as a whole is wrong).
class request_error : public std::runtime_error {
public:
    request_error(std::string option, const std::string& message)
        : std::runtime_error(message), option_(std::move(option)) {}
    const std::string& option() const { return option_; }

private:
    std::string option_;
};

struct barcode_request {
    std::string format = "png";  // png bmp svg pdf eps pattern
    // The command's long options without "--", sorted by name; a flag's value
    // is "true" or "false" (a flag of a pair, "no-ocr", is kept as "ocr").
    std::vector<std::pair<std::string, std::string>> options;

    // The command's arguments for these options (flags given as false are
    // their pair's other option, or nothing).
    std::vector<std::string> arguments() const;
    // The file name whose extension chooses the command's output format.
    std::string file_name() const { return "barcode." + format; }
    // The ETag of the canonical request, quoted: strong, or weak (W/) for
    // formats whose files carry the time they were made (PDF, EPS).
    std::string etag() const;
};

// From the query's parameters (a name given twice is refused); raises request_error.
barcode_request request_from_params(const std::multimap<std::string, std::string>& params);

// From a JSON object of the same names (strings, integers, booleans); raises request_error.
barcode_request request_from_json(std::string_view body);

// The formats a request may ask for, and each one's media type; nullptr for another name.
const char* media_type_of(std::string_view format);

}  // namespace ulvetrak_server
