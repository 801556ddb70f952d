#include "platform/components/component.h"

#include "platform/classes/published.h"

#include <algorithm>

namespace lcl {

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    state_ |= csDestroying;
    DestroyComponents();
    if (owner_) std::erase(owner_->components_, this);
}

void TComponent::DestroyComponents() {
    // Each owned component takes itself out of the list as it goes.
    while (!components_.empty()) delete components_.back();
}

std::string_view TComponent::MethodName(void (*code)(TComponent&, TComponent*)) const {
    for (const PublishedMethod& method : PublishedMethods())
        if (method.code == code) return method.name;
    return {};
}

TMethod TComponent::MethodAddress(std::string_view name) {
    for (const PublishedMethod& method : PublishedMethods())
        if (method.name == name) return {method.code, this};
    return {};
}

const PropertyTable& TComponent::PublishedProperties() const {
    static const PublishedProperty properties[] = {
        accessor<&TComponent::Name, &TComponent::SetName>("Name"),
        stored_when(accessor<&TComponent::Tag, &TComponent::SetTag>("Tag"),
                    [](const TPersistent& o) { return static_cast<const TComponent&>(o).Tag() != 0; }),
    };
    static const PropertyTable table{nullptr, properties};
    return table;
}

namespace {
bool is_identifier(std::string_view name) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return !name.empty() && letter(name[0]) && std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || digit(c); });
}
}  // namespace

void TComponent::SetName(std::string name) {
    if (name == name_) return;
    if (!is_identifier(name)) throw EComponentError("'" + name + "' is not a valid component name");
    if (owner_ && (owner_->name_ == name || owner_->FindComponent(name)))
        throw EComponentError("a component named '" + name + "' already exists");
    name_ = std::move(name);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    const auto found = std::find_if(components_.begin(), components_.end(),
                                    [&](const TComponent* c) { return c->name_ == name; });
    return found == components_.end() ? nullptr : *found;
}

}  // namespace lcl
