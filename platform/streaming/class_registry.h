#pragma once
// The class registry: creates a component from the class name that a form
// description gives. The platform's own component classes are registered from
// the start; a program registers the others before reading descriptions.
#include "platform/components/component.h"

#include <string_view>

namespace lcl {

// Creates a component of the class, owned by `owner`.
using ComponentFactory = TComponent* (*)(TComponent* owner);

// Registers (or replaces) the class of that name; gives the factory it replaced, if any.
ComponentFactory RegisterClass(std::string_view name, ComponentFactory factory);

template <class T>
ComponentFactory RegisterClass(std::string_view name) {
    return RegisterClass(name, [](TComponent* owner) -> TComponent* { return new T(owner); });
}

// The factory of the class of that name (exact spelling); null when none is registered.
ComponentFactory FindClass(std::string_view name);

}  // namespace lcl
