// ulvetrak-server's request readers on arbitrary bytes: the first byte
// chooses a query string (decoded by the HTTP library, as the server's are)
// or a JSON body. Every input is a request or a request_error with a message;
// a request names no file, path or form on the server; its options read back
// from a query or a JSON object of their own canonical form give the same
// ETag; its options pass the command's parser or raise request_error; error
// bodies are JSON; the log's target holds no code.
#include "server/barcode_render.h"
#include "server/barcode_request.h"
#include "server/error_body.h"
#include "server/request_target.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using ulvetrak_server::barcode_request;

void require(bool holds) {
    if (!holds) std::abort();
}

std::string canonical_query(const barcode_request& r) {
    std::string query = "format=" + r.format;
    for (const auto& [name, value] : r.options)
        query += "&" + httplib::detail::encode_query_param(name) + "=" + httplib::detail::encode_query_param(value);
    return query;
}

// The JSON object of the options, when their text is UTF-8 (JSON holds nothing else).
std::optional<std::string> canonical_json(const barcode_request& r) {
    nlohmann::json object = {{"format", r.format}};
    for (const auto& [name, value] : r.options) object[name] = value;
    try {
        return object.dump();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

barcode_request from_query(const std::string& query) {
    httplib::Params params;
    httplib::detail::parse_query_text(query, params);
    return ulvetrak_server::request_from_params(params);
}

void check_request(const barcode_request& r) {
    require(ulvetrak_server::media_type_of(r.format) != nullptr);
    require(r.etag().size() == (r.format == "pdf" || r.format == "eps" ? 36 : 34));
    for (const std::string& argument : r.arguments())
        require(argument != "--output" && argument != "--batch" && argument != "--form" && argument != "--component");
    require(from_query(canonical_query(r)).etag() == r.etag());
    if (const auto json = canonical_json(r)) require(ulvetrak_server::request_from_json(*json).etag() == r.etag());
    try {
        ulvetrak_server::check_options(r);
    } catch (const ulvetrak_server::request_error& e) {
        require(*e.what() != '\0');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool json = data[0] & 1;
    try {
        check_request(json ? ulvetrak_server::request_from_json(text) : from_query(text));
    } catch (const ulvetrak_server::request_error& e) {
        require(*e.what() != '\0');
        require(nlohmann::json::parse(ulvetrak_server::error_body(e.what(), e.option())).is_object());
    }
    const std::string logged = ulvetrak_server::target_without_code("/barcode?" + text);
    httplib::Params params;
    httplib::detail::parse_query_text(logged.substr(logged.find('?') + 1), params);
    require(params.count("code") == 0);
    return 0;
}
