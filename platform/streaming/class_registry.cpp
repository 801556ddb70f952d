/*
 * Keeps one map from class name to factory, built on first use with the four platform classes;
 * RegisterClass adds or replaces entries and FindClass looks them up by exact name.
 */
#include "platform/streaming/class_registry.h"

#include "platform/components/forms.h"
#include "platform/components/image.h"
#include "platform/components/stdctrls.h"

#include <map>
#include <string>

namespace lcl {

namespace {

template <class T>
TComponent* create(TComponent* owner) {
    return new T(owner);
}

using registry = std::map<std::string, ComponentFactory, std::less<>>;

// The map is a function-local static, so it is built on the first call from either function.
registry& classes() {
    static registry known{
        {"TButton", &create<TButton>},
        {"TEdit", &create<TEdit>},
        {"TForm", &create<TForm>},
        {"TImage", &create<TImage>},
    };
    return known;
}

}  // namespace

ComponentFactory RegisterClass(std::string_view name, ComponentFactory factory) {
    // operator[] inserts a null entry for a new name, so registering a name for the first time
    // returns null.
    ComponentFactory& entry = classes()[std::string(name)];
    const ComponentFactory replaced = entry;
    entry = factory;
    return replaced;
}

ComponentFactory FindClass(std::string_view name) {
    // std::less<> lets find take the string_view without building a std::string.
    const auto found = classes().find(name);
    return found == classes().end() ? nullptr : found->second;
}

}  // namespace lcl
