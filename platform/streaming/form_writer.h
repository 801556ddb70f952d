#pragma once
// The form-description writer: the root and the components it owns, each
// control inside the windowed control it sits on, in the order they were
// created. A property is written unless its table says it is not stored (a
// value the class starts with); the attributes of a sub-object (a font, a
// picture) are written where they differ from those of a component of the
// same class as its constructor leaves it. Events are written as the names of
// published methods.
#include "platform/components/component.h"

#include <string>

namespace lcl {

std::string WriteComponentRes(const TComponent& root);

}  // namespace lcl
