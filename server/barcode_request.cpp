#include "server/barcode_request.h"

#include "cli/command_line.h"
#include "platform/strings/quoted.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <optional>

namespace ulvetrak_server {

namespace {

struct format_row {
    std::string_view name;
    const char* media_type;
    bool dated;  // the file carries the time it was made (cairo's PDF and EPS files): equal, but not byte for byte
};

constexpr std::array<format_row, 6> formats{{
    {"png", "image/png", false},
    {"bmp", "image/bmp", false},
    {"svg", "image/svg+xml", false},
    {"pdf", "application/pdf", true},
    {"eps", "application/postscript", true},
    {"pattern", "text/plain; charset=utf-8", false},
}};

const format_row* format_named(std::string_view name) {
    for (const format_row& row : formats)
        if (row.name == name) return &row;
    return nullptr;
}

// The command's options that name a file, a path or a form on the server.
constexpr std::array<std::string_view, 4> server_files{"output", "batch", "form", "component"};
// The command's options that choose what the command does rather than the
// symbol; the server's answer is always one file, chosen by `format`.
constexpr std::array<std::string_view, 5> actions{"help", "version", "check-only", "pattern", "quiet"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The option's name as the command spells it, without "--".
std::string normalised(std::string_view name) {
    std::string text(name);
    std::replace(text.begin(), text.end(), '_', '-');
    return text;
}

// Whether the command has the long option, and whether it takes a value.
std::optional<bool> takes_value(std::string_view name) {
    static const std::vector<ulvetrak_cli::long_option> names = ulvetrak_cli::long_options();
    for (const auto& o : names)
        if (o.name.substr(2) == name) return o.takes_value;
    return std::nullopt;
}

std::optional<bool> flag_value(std::string_view text) {
    if (text.empty() || text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

class request_builder {
public:
    // One option with its value as text; `flag_text` says whether a flag
    // may take it ("true", "0", ... in a query; JSON booleans), `value_text`
    // whether an option with a value may (a JSON boolean may not).
    void add(std::string_view given, std::string value, bool flag_text = true, bool value_text = true) {
        std::string name = normalised(given);
        if (name == "format") return set_format(std::move(value));
        if (listed(server_files, name))
            throw request_error(name, name + ": names a file or a form, and the server reads and writes none of its own");
        if (listed(actions, name))
            throw request_error(name, name + ": is not an option of the server (the answer is one file; see format)");
        const std::optional<bool> valued = takes_value(name);
        if (!valued) throw request_error(name, "unknown option " + lcl::in_quotes(given));
        if (*valued) {
            if (!value_text) throw request_error(name, name + ": expects a string or an integer, not a boolean");
            return keep(name, std::move(value));
        }
        std::optional<bool> on = flag_text ? flag_value(value) : std::nullopt;
        if (!on) throw request_error(name, name + ": expects true or false, not " + lcl::in_quotes(value));
        // A pair's other option ("no-ocr") is kept as the option it turns off.
        if (name.starts_with("no-") && takes_value(name.substr(3)) == false) {
            name = name.substr(3);
            on = !*on;
        }
        keep(name, *on ? "true" : "false");
    }

    barcode_request take() {
        std::sort(request_.options.begin(), request_.options.end());
        return std::move(request_);
    }

private:
    void set_format(std::string value) {
        if (!media_type_of(value))
            throw request_error("format", "format: unknown value " + lcl::in_quotes(value) +
                                              " (one of png bmp svg pdf eps pattern)");
        if (format_given_) throw request_error("format", "format: given twice");
        format_given_ = true;
        request_.format = std::move(value);
    }

    void keep(const std::string& name, std::string value) {
        for (const auto& [kept, unused] : request_.options)
            if (kept == name) throw request_error(name, name + ": given twice");
        request_.options.emplace_back(name, std::move(value));
    }

    barcode_request request_;
    bool format_given_ = false;
};

}  // namespace

const char* media_type_of(std::string_view format) {
    const format_row* row = format_named(format);
    return row ? row->media_type : nullptr;
}

std::vector<std::string> barcode_request::arguments() const {
    std::vector<std::string> args;
    for (const auto& [name, value] : options) {
        if (!takes_value(name).value_or(false)) {
            if (value == "true")
                args.push_back("--" + name);
            else if (takes_value("no-" + name) == false)
                args.push_back("--no-" + name);
            continue;
        }
        args.push_back("--" + name);
        args.push_back(value);
    }
    return args;
}

std::string barcode_request::etag() const {
    // Each part with its length, so that no two requests share a text.
    std::string text = "ulvetrak-server " ULVETRAK_VERSION "\n" + format + "\n";
    for (const auto& [name, value] : options)
        text += std::to_string(name.size()) + ":" + name + std::to_string(value.size()) + ":" + value + "\n";
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr);
    static constexpr char hex[] = "0123456789abcdef";
    const format_row* row = format_named(format);
    std::string tag = row && row->dated ? "W/\"" : "\"";
    for (unsigned int i = 0; i < 16 && i < size; ++i) {
        tag += hex[digest[i] >> 4];
        tag += hex[digest[i] & 15];
    }
    return tag + "\"";
}

barcode_request request_from_params(const std::multimap<std::string, std::string>& params) {
    request_builder builder;
    for (const auto& [name, value] : params) builder.add(name, value);
    return builder.take();
}

barcode_request request_from_json(std::string_view body) {
    const nlohmann::json object = nlohmann::json::parse(body, nullptr, false);
    if (object.is_discarded()) throw request_error("", "the body is not JSON");
    if (!object.is_object()) throw request_error("", "the body is not a JSON object of options");
    request_builder builder;
    for (const auto& [name, value] : object.items()) {
        if (value.is_string())
            builder.add(name, value.get<std::string>());
        else if (value.is_boolean())
            builder.add(name, value.get<bool>() ? "true" : "false", true, false);
        else if (value.is_number_integer())
            builder.add(name, value.dump(), false);
        else
            throw request_error(normalised(name), normalised(name) + ": expects a string, an integer or a boolean");
    }
    return builder.take();
}

}  // namespace ulvetrak_server
