#include "cli/stored_control.h"

#include "cli/quoted.h"
#include "platform/streaming/form_reader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace ulvetrak_cli {

namespace {

// The first object of the control's class in the tree (depth first), or the one of that name.
const lcl::form_syntax::object* find_control(const lcl::form_syntax::object& o, const std::string& name) {
    const bool wanted = name.empty() ? o.class_name == "Ulvetrak" : o.name == name;
    if (wanted) return &o;
    for (const auto& child : o.children)
        if (const auto* found = find_control(child, name)) return found;
    return nullptr;
}

std::string read_description(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) throw std::runtime_error("--form: cannot read " + in_quotes(path) + ": " + error.message());
    if (size > max_form_bytes)
        throw std::runtime_error("--form: " + in_quotes(path) + " has " + std::to_string(size) +
                                 " bytes; form descriptions of more than " + std::to_string(max_form_bytes) +
                                 " bytes are not read");
    std::ifstream file(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file && !file.eof()) throw std::runtime_error("--form: cannot read " + in_quotes(path));
    return text;
}

}  // namespace

void load_stored_control(ulvetraku::Ulvetrak& control, const std::string& path, const std::string& component) {
    const std::string description = read_description(path);
    try {
        const lcl::form_syntax::object tree = lcl::form_syntax::parse(description);
        const lcl::form_syntax::object* stored = find_control(tree, component);
        if (!stored)
            throw std::runtime_error(component.empty() ? "it holds no Ulvetrak component"
                                                       : "it holds no component named " + in_quotes(component));
        if (stored->class_name != control.ClassName())
            throw std::runtime_error("line " + std::to_string(stored->line) + ": " + in_quotes(component) + " is a " +
                                     stored->class_name + ", not an Ulvetrak");
        lcl::ReadObject(*stored, control);
    } catch (const std::exception& e) {
        throw std::runtime_error("--form: " + in_quotes(path) + ": " + e.what());
    }
}

}  // namespace ulvetrak_cli
