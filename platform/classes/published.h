#pragma once
// Published-property tables: each streamable class lists its published
// properties (name, kind, accessors) in declaration order, chained to its
// base class's table. Readers and writers of form descriptions use nothing else.
#include "platform/classes/persistent.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace lcl {

enum class PropertyKind { Integer, Boolean, Char, String, Enumeration, Set, Object, Binary, Method };

class TComponent;
// An event handler bound to a method: Code is called on Data with the sender.
// Published methods are found by their Code, so a form description can name them.
struct TMethod {
    void (*Code)(TComponent& Data, TComponent* Sender) = nullptr;
    TComponent* Data = nullptr;
    explicit operator bool() const { return Code != nullptr && Data != nullptr; }
    bool operator==(const TMethod&) const = default;
};

// Integer, Enumeration (ordinal) and Set (bit mask) hold int32; Char holds char;
// String and Binary hold bytes; Method holds a TMethod.
using PropertyValue = std::variant<std::int32_t, bool, char, std::string, TMethod>;

struct PublishedProperty {
    std::string_view name;
    PropertyKind kind;
    // Enumeration: the identifier of each ordinal; Set: the identifier of each bit.
    std::span<const std::string_view> identifiers;
    PropertyValue (*get)(const TPersistent&) = nullptr;
    void (*set)(TPersistent&, const PropertyValue&) = nullptr;
    // Object: the owned sub-object whose own properties stream as Name.Sub.
    TPersistent* (*object)(TPersistent&) = nullptr;
    // Whether a writer stores the value; null: always.
    bool (*stored)(const TPersistent&) = nullptr;
};

// The property, stored by writers only when `stored` says so (a value that
// differs from the class's default).
constexpr PublishedProperty stored_when(PublishedProperty property, bool (*stored)(const TPersistent&)) {
    property.stored = stored;
    return property;
}

struct PropertyTable {
    const PropertyTable* base;
    std::span<const PublishedProperty> properties;
};

namespace published_detail {
template <class> struct member;
template <class C, class T> struct member<T C::*> {
    using owner = C;
    using value = T;
};

template <class T> constexpr PropertyKind kind_of() {
    if constexpr (std::is_same_v<T, bool>) return PropertyKind::Boolean;
    else if constexpr (std::is_same_v<T, char>) return PropertyKind::Char;
    else if constexpr (std::is_same_v<T, std::string>) return PropertyKind::String;
    else if constexpr (std::is_same_v<T, TMethod>) return PropertyKind::Method;
    else if constexpr (std::is_enum_v<T>) return PropertyKind::Enumeration;
    else {
        static_assert(std::is_integral_v<T> && sizeof(T) == 4, "unsupported published field type");
        return PropertyKind::Integer;
    }
}

// Enumerations and 32-bit integers of either sign travel as int32.
template <class T> constexpr bool as_int32 = std::is_enum_v<T> || (std::is_integral_v<T> && sizeof(T) == 4);

template <class T> PropertyValue to_value(const T& v) {
    if constexpr (as_int32<T>) return static_cast<std::int32_t>(v);
    else return v;
}

template <class T> T from_value(const PropertyValue& v) {
    if constexpr (as_int32<T>) return static_cast<T>(std::get<std::int32_t>(v));
    else return std::get<T>(v);
}
}  // namespace published_detail

// A published plain field: reading returns it, writing stores the value.
// The kind follows from the field's type unless given (a Set held in an int32).
template <auto Member>
constexpr PublishedProperty field(
    std::string_view name, std::span<const std::string_view> identifiers = {},
    PropertyKind kind = published_detail::kind_of<typename published_detail::member<decltype(Member)>::value>()) {
    using M = published_detail::member<decltype(Member)>;
    using C = typename M::owner;
    using T = typename M::value;
    return {name, kind, identifiers,
            [](const TPersistent& o) { return published_detail::to_value(static_cast<const C&>(o).*Member); },
            [](TPersistent& o, const PropertyValue& v) {
                static_cast<C&>(o).*Member = published_detail::from_value<T>(v);
            },
            nullptr};
}

namespace published_detail {
template <class> struct member_function;
template <class C, class R> struct member_function<R (C::*)()> {
    using owner = C;
};
template <class> struct getter;
template <class C, class R> struct getter<R (C::*)() const> {
    using owner = C;
    using value = std::decay_t<R>;
};
template <class> struct setter;
template <class C, class P> struct setter<void (C::*)(P)> {
    using value = std::decay_t<P>;
};
}  // namespace published_detail

// A published property behind a getter and a setter of the class.
template <auto Get, auto Set>
constexpr PublishedProperty accessor(
    std::string_view name, std::span<const std::string_view> identifiers = {},
    PropertyKind kind = published_detail::kind_of<typename published_detail::getter<decltype(Get)>::value>()) {
    using C = typename published_detail::getter<decltype(Get)>::owner;
    using T = typename published_detail::setter<decltype(Set)>::value;
    return {name, kind, identifiers,
            [](const TPersistent& o) { return published_detail::to_value((static_cast<const C&>(o).*Get)()); },
            [](TPersistent& o, const PropertyValue& v) {
                (static_cast<C&>(o).*Set)(published_detail::from_value<T>(v));
            },
            nullptr};
}

// A published owned object (a font, a picture) streamed through its own properties.
template <auto Get>
constexpr PublishedProperty object(std::string_view name) {
    using C = typename published_detail::member_function<decltype(Get)>::owner;
    return {name, PropertyKind::Object, {}, nullptr, nullptr,
            [](TPersistent& o) -> TPersistent* { return &(static_cast<C&>(o).*Get)(); }};
}

}  // namespace lcl
