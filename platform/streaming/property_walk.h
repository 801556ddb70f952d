#pragma once
// Walking a class's published properties: the base class's first, each table
// in declaration order, as readers and writers of descriptions see them.
#include "platform/classes/published.h"

#include <string_view>

namespace lcl {

template <class Visit>
void ForEachProperty(const TPersistent& instance, Visit visit) {
    const auto walk = [&](const auto& self, const PropertyTable* table) -> void {
        if (!table) return;
        self(self, table->base);
        for (const PublishedProperty& property : table->properties) visit(property);
    };
    walk(walk, &instance.PublishedProperties());
}

// The published property of that name (ASCII case ignored); null when there is none.
const PublishedProperty* FindProperty(const TPersistent& instance, std::string_view name);

}  // namespace lcl
