#pragma once
// Form resources: the description of each form class that a program carries,
// registered under the class's name and read when a form of the class is created.
#include "platform/components/component.h"

#include <optional>
#include <stdexcept>
#include <string_view>

namespace lcl {

// A form class without the description it must have.
class EResNotFound : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The description must stay alive as long as the program (a compiled-in text).
void RegisterFormResource(std::string_view class_name, std::string_view description);
std::optional<std::string_view> FindFormResource(std::string_view class_name);

// Reads the description registered for the instance's class into it; false
// when there is none. Raises EReadError for a malformed description.
bool InitInheritedComponent(TComponent& instance);

}  // namespace lcl
