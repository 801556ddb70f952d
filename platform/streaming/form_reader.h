#pragma once
// The form-description reader. Components are created through their
// constructors, then marked as loading while they receive their properties
// (bounds, picture, the rest, in the order written); when everything has been
// read, each is told Loaded, the root last. A component named like a published
// field of the root is stored in that field; an event names a published method
// of the root. A malformed description raises EReadError, and every component
// made for it is destroyed again.
#include "platform/components/component.h"
#include "platform/streaming/form_syntax.h"

#include <string_view>

namespace lcl {

// Reads the description into `root`, whose class must be the one it names;
// unknown classes and properties are refused.
void ReadComponentRes(std::string_view description, TComponent& root);

// What becomes of objects of classes that are not registered, and of
// properties (and events bound to methods) that the component does not have:
// an error, or passed over with everything inside them.
enum class UnknownParts { Refuse, PassOver };

// Reads one object of a parsed description (it may be nested in a larger
// one) into `root`, whose class must be the one it names.
void ReadObject(const form_syntax::object& description, TComponent& root, UnknownParts unknown = UnknownParts::Refuse);

// Creates the component that the description names (its class must be
// registered) with the given owner and reads the description into it. The
// owner owns the result; with no owner, the caller does.
TComponent* ReadComponent(std::string_view description, TComponent* owner);

}  // namespace lcl
