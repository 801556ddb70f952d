#include "cli/stored_control.h"

#include "cli/form_file.h"
#include "platform/strings/quoted.h"
#include "platform/streaming/form_convert.h"
#include "platform/streaming/form_reader.h"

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

}  // namespace

void read_stored_control(ulvetraku::Ulvetrak& control, const std::string& description, const std::string& component) {
    const lcl::form_syntax::object tree = lcl::form_syntax::read_form(description);
    const lcl::form_syntax::object* stored = find_control(tree, component);
    if (!stored)
        throw std::runtime_error(component.empty() ? "it holds no Ulvetrak component"
                                                   : "it holds no component named " + lcl::in_quotes(component));
    if (stored->class_name != control.ClassName())
        throw std::runtime_error("line " + std::to_string(stored->line) + ": " + lcl::in_quotes(component) + " is a " +
                                 stored->class_name + ", not an Ulvetrak");
    lcl::ReadObject(*stored, control, lcl::UnknownParts::PassOver);
}

void load_stored_control(ulvetraku::Ulvetrak& control, const std::string& path, const std::string& component) {
    try {
        const std::string description = read_form_file(path);
        try {
            read_stored_control(control, description, component);
        } catch (const std::exception& e) {
            throw std::runtime_error(lcl::in_quotes(path) + ": " + e.what());
        }
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("--form: ") + e.what());
    }
}

}  // namespace ulvetrak_cli
