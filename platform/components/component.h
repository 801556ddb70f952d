#pragma once
// TComponent: a named persistent object with an owner. The owner destroys the
// components it owns when it is destroyed; ComponentState tells whether the
// component is being loaded from a form description or destroyed.
#include "platform/classes/persistent.h"
#include "platform/classes/published.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lcl {

// A component name that cannot be given.
class EComponentError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum TComponentStateFlag : std::uint32_t { csLoading = 1, csDestroying = 2 };

class TComponent;
using TNotifyEvent = std::function<void(TComponent* Sender)>;

// A published field of a form class: the member that a form description's
// component of the same name is stored in. `assign` refuses (returns false) a
// component that is not of the field's class.
struct PublishedField {
    std::string_view name;
    bool (*assign)(TComponent& self, TComponent* component);
};

// A published method: an event handler that form descriptions bind by name.
struct PublishedMethod {
    std::string_view name;
    void (*code)(TComponent& self, TComponent* Sender);
};

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    std::string_view ClassName() const override { return "TComponent"; }
    const PropertyTable& PublishedProperties() const override;

    TComponent* Owner() const { return owner_; }
    const std::vector<TComponent*>& Components() const { return components_; }
    TComponent* FindComponent(std::string_view name) const;
    // Destroys every owned component, the last created first.
    void DestroyComponents();

    // The published fields and methods of the class (a form's components and event handlers).
    virtual std::span<const PublishedField> PublishedFields() const { return {}; }
    virtual std::span<const PublishedMethod> PublishedMethods() const { return {}; }
    // The name of the published method whose code this is; empty when there is none.
    std::string_view MethodName(void (*code)(TComponent&, TComponent*)) const;
    // The event bound to the published method of that name; empty when there is none.
    TMethod MethodAddress(std::string_view name);

    const std::string& Name() const { return name_; }
    // A name is an identifier (a letter or "_", then letters, digits and "_"),
    // unique among the owner's components and other than the owner's own, so
    // that a form description names each component once; else EComponentError.
    void SetName(std::string name);
    std::int32_t Tag() const { return tag_; }
    void SetTag(std::int32_t tag) { tag_ = tag; }

    bool HasState(TComponentStateFlag flag) const { return (state_ & flag) != 0; }
    // Marks the component as being loaded from a form description.
    void Loading() { state_ |= csLoading; }
    // Called when loading has finished; clears the loading mark.
    virtual void Loaded() { state_ &= ~std::uint32_t(csLoading); }

private:
    TComponent* owner_;
    std::vector<TComponent*> components_;
    std::string name_;
    std::int32_t tag_ = 0;
    std::uint32_t state_ = 0;
};

namespace published_detail {
template <class> struct component_field;
template <class C, class T> struct component_field<T* C::*> {
    using owner = C;
    using value = T;
};
template <class> struct handler;
template <class C> struct handler<void (C::*)(TComponent*)> {
    using owner = C;
};
}  // namespace published_detail

// The published field Member (a pointer to a component) under its name.
template <auto Member>
constexpr PublishedField published_field(std::string_view name) {
    using F = published_detail::component_field<decltype(Member)>;
    return {name, [](TComponent& self, TComponent* component) {
                auto* typed = dynamic_cast<typename F::value*>(component);
                if (component && !typed) return false;
                static_cast<typename F::owner&>(self).*Member = typed;
                return true;
            }};
}

// The published method Handler (void Handler(TComponent* Sender)) under its name.
template <auto Handler>
constexpr PublishedMethod published_method(std::string_view name) {
    using H = published_detail::handler<decltype(Handler)>;
    return {name, [](TComponent& self, TComponent* sender) { (static_cast<typename H::owner&>(self).*Handler)(sender); }};
}

}  // namespace lcl
