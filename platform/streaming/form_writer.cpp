#include "platform/streaming/form_writer.h"

#include "platform/components/control.h"
#include "platform/components/wincontrol.h"
#include "platform/streaming/class_registry.h"
#include "platform/streaming/property_walk.h"
#include "platform/streaming/text_codes.h"

#include <memory>
#include <optional>

namespace lcl {

namespace {

// Hexadecimal digits on one line of binary data.
constexpr std::size_t hex_digits_per_line = 64;

std::string indent(int depth) { return std::string(std::size_t(depth) * 2, ' '); }

std::string binary_text(const std::string& bytes, int depth) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : bytes) {
        hex += digits[static_cast<unsigned char>(c) >> 4];
        hex += digits[static_cast<unsigned char>(c) & 0xF];
    }
    std::string out = "{\n";
    for (std::size_t at = 0; at < hex.size(); at += hex_digits_per_line)
        out += indent(depth + 1) + hex.substr(at, hex_digits_per_line) + '\n';
    return out + indent(depth) + '}';
}

std::string set_text(const PublishedProperty& property, std::int32_t value) {
    std::string out;
    for (std::size_t bit = 0; bit < 32; ++bit) {
        if (!(std::uint32_t(value) >> bit & 1)) continue;
        if (!out.empty()) out += ", ";
        out += bit < property.identifiers.size() ? std::string(property.identifiers[bit]) : std::to_string(bit);
    }
    return '[' + out + ']';
}

// The value as a description spells it; nothing for an event bound to no published method.
std::optional<std::string> value_text(const PublishedProperty& property, const PropertyValue& v, int depth) {
    switch (property.kind) {
        case PropertyKind::Integer: return std::to_string(std::get<std::int32_t>(v));
        case PropertyKind::Boolean: return std::get<bool>(v) ? "True" : "False";
        case PropertyKind::Char: return quoted_text(std::string(1, std::get<char>(v)));
        case PropertyKind::String: return quoted_text(std::get<std::string>(v));
        case PropertyKind::Binary: return binary_text(std::get<std::string>(v), depth);
        case PropertyKind::Set: return set_text(property, std::get<std::int32_t>(v));
        case PropertyKind::Enumeration: {
            const std::int32_t ordinal = std::get<std::int32_t>(v);
            if (ordinal >= 0 && std::size_t(ordinal) < property.identifiers.size())
                return std::string(property.identifiers[std::size_t(ordinal)]);
            return std::to_string(ordinal);
        }
        case PropertyKind::Method: {
            const TMethod& method = std::get<TMethod>(v);
            const std::string_view name = method ? method.Data->MethodName(method.Code) : std::string_view();
            if (name.empty()) return std::nullopt;
            return std::string(name);
        }
        case PropertyKind::Object: break;
    }
    return std::nullopt;
}

class writer {
public:
    explicit writer(const TComponent& root) : root_(root) {}

    std::string write() {
        object(root_, 0);
        return std::move(out_);
    }

private:
    void object(const TComponent& component, int depth) {
        out_ += indent(depth) + "object " + component.Name() + ": " + std::string(component.ClassName()) + '\n';
        const std::unique_ptr<TComponent> fresh = fresh_instance(component);
        properties(component, fresh.get(), "", depth + 1);
        for (const TComponent* child : root_.Components())
            if (belongs_in(*child, component)) object(*child, depth + 1);
        out_ += indent(depth) + "end\n";
    }

    // Whether `child` is written inside the object of `container`.
    bool belongs_in(const TComponent& child, const TComponent& container) const {
        const auto* control = dynamic_cast<const TControl*>(&child);
        const TComponent* parent = control ? control->Parent() : nullptr;
        if (&container == &root_) return parent == nullptr || parent == &root_;
        return parent == &container;
    }

    static std::unique_ptr<TComponent> fresh_instance(const TComponent& component) {
        const ComponentFactory factory = FindClass(component.ClassName());
        return std::unique_ptr<TComponent>(factory ? factory(nullptr) : nullptr);
    }

    // The properties of `instance`; inside a sub-object (non-empty prefix), only
    // those that differ from the same sub-object of a fresh component.
    void properties(const TPersistent& instance, const TPersistent* fresh, const std::string& prefix, int depth) {
        ForEachProperty(instance, [&](const PublishedProperty& property) {
            if (prefix.empty() && property.name == "Name") return;
            const std::string name = prefix + std::string(property.name);
            if (property.kind == PropertyKind::Object) {
                TPersistent& self = const_cast<TPersistent&>(instance);
                const TPersistent* fresh_sub = fresh ? property.object(const_cast<TPersistent&>(*fresh)) : nullptr;
                properties(*property.object(self), fresh_sub, name + '.', depth);
                return;
            }
            if (property.stored && !property.stored(instance)) return;
            const PropertyValue v = property.get(instance);
            if (!prefix.empty() && fresh && v == property.get(*fresh)) return;
            if (const auto text = value_text(property, v, depth)) out_ += indent(depth) + name + " = " + *text + '\n';
        });
    }

    const TComponent& root_;
    std::string out_;
};

}  // namespace

std::string WriteComponentRes(const TComponent& root) { return writer(root).write(); }

}  // namespace lcl
