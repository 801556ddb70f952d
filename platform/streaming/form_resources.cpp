/*
 * Keeps a process-wide map from class names to their description texts, replacing an earlier entry
 * of the same name, and reads the registered text into an instance through ReadComponentRes.
 */
#include "platform/streaming/form_resources.h"

#include "platform/streaming/form_reader.h"

#include <map>
#include <string>

namespace lcl {

namespace {
std::map<std::string, std::string_view, std::less<>>& resources() {
    // A function-local static is built on first use, so registrations from other static
    // initializers find it ready.
    static std::map<std::string, std::string_view, std::less<>> registered;
    return registered;
}
}  // namespace

void RegisterFormResource(std::string_view class_name, std::string_view description) {
    resources()[std::string(class_name)] = description;
}

std::optional<std::string_view> FindFormResource(std::string_view class_name) {
    const auto found = resources().find(class_name);
    if (found == resources().end()) return std::nullopt;
    return found->second;
}

bool InitInheritedComponent(TComponent& instance) {
    const std::optional<std::string_view> description = FindFormResource(instance.ClassName());
    if (!description) return false;
    ReadComponentRes(*description, instance);
    return true;
}

}  // namespace lcl
