/*
 * Builds live components from a parsed description tree under an existing root. reader::read
 * checks the root's class, marks the root loading, names it and applies its properties, then
 * descends through read_child, which creates each child with the root as owner, records it, marks
 * it loading, names it, places it on its container, stores it in a matching published field and
 * applies its properties before its own children. Dotted property names are resolved to the object
 * that holds the last part, and each value is converted by the property's kind before being set.
 * On any exception undo clears the assigned fields and deletes what was created, then the
 * exception goes on. The public functions parse text or create the root before handing over to a
 * reader.
 */
#include "platform/streaming/form_reader.h"

#include "platform/components/wincontrol.h"
#include "platform/streaming/class_registry.h"
#include "platform/streaming/form_syntax.h"
#include "platform/streaming/property_walk.h"
#include "platform/streaming/read_error.h"
#include "platform/streaming/text_codes.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace lcl {

namespace {

using form_syntax::value_kind;

// What a property of each kind takes, for messages.
std::string_view expected_value(PropertyKind kind) {
    switch (kind) {
        case PropertyKind::Integer: return "an integer";
        case PropertyKind::Boolean: return "True or False";
        case PropertyKind::Char: return "a string of one character";
        case PropertyKind::String: return "a string";
        case PropertyKind::Enumeration: return "an identifier";
        case PropertyKind::Set: return "a set";
        case PropertyKind::Object: return "sub-properties";
        case PropertyKind::Binary: return "binary data";
        case PropertyKind::Method: return "the name of a method";
    }
    // Reached only for a kind value outside the listed cases.
    return "a value";
}

std::string joined(std::span<const std::string_view> names) {
    std::string out;
    // The separator goes before every name but the first, so "alNone", "alTop" gives "alNone,
    // alTop"; no names give an empty string.
    for (const std::string_view name : names) out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

// Builds the components of one description into a root, undoing everything on failure.
class reader {
public:
    // Any value other than UnknownParts::PassOver makes unknown classes, properties and methods
    // errors.
    reader(TComponent& root, UnknownParts unknown) : root_(root), pass_over_(unknown == UnknownParts::PassOver) {}

    void read(const form_syntax::object& description) {
        // The class name is compared exactly here, not through same_identifier as names elsewhere
        // are.
        if (description.class_name != root_.ClassName())
            throw EReadError(description.line, "the description is of class '" + description.class_name + "', not of " +
                                                   std::string(root_.ClassName()));
        // Loading is called before the name and the first property, and each path out of this
        // method ends with a Loaded call on the root.
        root_.Loading();
        try {
            root_.SetName(description.name);
            apply_properties(root_, description.properties);
            for (const auto& child : description.children) read_child(root_, child);
        } catch (...) {
            undo();
            // The qualified call runs only the TComponent version, so any override in the root's
            // class does not react to a half-read state that undo has already taken apart.
            root_.TComponent::Loaded();
            throw;
        }
        // Creation order is depth-first, so each component gets Loaded before its children, and
        // the root gets it after all of them.
        for (TComponent* component : created_) component->Loaded();
        root_.Loaded();
    }

private:
    void read_child(TComponent& container, const form_syntax::object& o) {
        const ComponentFactory factory = FindClass(o.class_name);
        // With pass-over nothing is created, so the object's properties and all its children are
        // skipped with it.
        if (!factory && pass_over_) return;
        if (!factory) throw EReadError(o.line, "unknown class '" + o.class_name + "'");
        // Every created component is owned by the root, so this one lookup refuses a repeated name
        // anywhere in the description, however deeply nested.
        if (o.name == root_.Name() || root_.FindComponent(o.name))
            throw EReadError(o.line, "a component named '" + o.name + "' already exists");
        // The owner is always the root; the container only decides the parent, in place.
        TComponent* component = factory(&root_);
        // Recorded at once, so undo deletes it even if naming, placing or a property fails below.
        created_.push_back(component);
        component->Loading();
        component->SetName(o.name);
        place(*component, container, o);
        store_in_field(*component, o);
        apply_properties(*component, o.properties);
        for (const auto& child : o.children) read_child(*component, child);
    }

    // A control goes on the windowed control it is written in.
    static void place(TComponent& component, TComponent& container, const form_syntax::object& o) {
        auto* control = dynamic_cast<TControl*>(&component);
        // Components that are not controls are not placed on anything.
        if (!control) return;
        auto* parent = dynamic_cast<TWinControl*>(&container);
        if (!parent)
            throw EReadError(o.line, "control '" + o.name + "' cannot be placed on '" + container.Name() + "', a " +
                                         std::string(container.ClassName()) + ", which holds no controls");
        control->SetParent(parent);
    }

    void store_in_field(TComponent& component, const form_syntax::object& o) {
        for (const PublishedField& field : root_.PublishedFields()) {
            // Every matching field is assigned, not only the first.
            if (!same_identifier(field.name, o.name)) continue;
            if (!field.assign(root_, &component))
                throw EReadError(o.line, "'" + o.name + "' is a " + o.class_name + ", which does not fit the field " +
                                             std::string(field.name) + " of " + std::string(root_.ClassName()));
            // Kept so that undo can set the field back to null before the component is deleted.
            assigned_.push_back(&field);
        }
    }

    void apply_properties(TComponent& component, const std::vector<form_syntax::property>& properties) {
        for (const auto& p : properties) apply(component, p);
    }

    // Finds the property that a dotted name leads to, and the object that has it;
    // no property when it is unknown and to be passed over.
    std::pair<TPersistent*, const PublishedProperty*> resolve(TComponent& component, const form_syntax::property& p) {
        TPersistent* target = &component;
        std::string_view rest = p.name;
        // For "Font.Style", the first round finds Font, which must be of kind Object, and moves
        // target to the font object; the second finds Style, and as no dot follows, returns it
        // with the font as target.
        for (;;) {
            const std::size_t dot = rest.find('.');
            const PublishedProperty* property = FindProperty(*target, rest.substr(0, dot));
            // Passing over applies at any level of the dotted name, so "Font.Nothing" is skipped
            // as a whole.
            if (!property && pass_over_) return {target, nullptr};
            if (!property)
                throw EReadError(p.line, "unknown property '" + p.name + "' of " + std::string(component.ClassName()));
            if (dot == std::string_view::npos) return {target, property};
            if (property->kind != PropertyKind::Object)
                throw EReadError(p.line, "'" + std::string(property->name) + "' of '" + p.name + "' has no sub-properties");
            target = property->object(*target);
            rest.remove_prefix(dot + 1);
        }
    }

    void apply(TComponent& component, const form_syntax::property& p) {
        const auto [target, property] = resolve(component, p);
        if (!property) return;
        // With pass-over, an event naming a method the root lacks is skipped instead of being
        // refused in method.
        if (property->kind == PropertyKind::Method && pass_over_ && !root_.MethodAddress(p.val.text)) return;
        // Conversion stays outside the try, so its EReadErrors keep their own wording; only
        // failures of the setter get the property's name and line added.
        const PropertyValue v = converted(*property, p);
        try {
            property->set(*target, v);
        } catch (const std::exception& e) {
            throw EReadError(p.line, p.name + ": " + e.what());
        }
    }

    [[noreturn]] static void wrong_kind(const PublishedProperty& property, const form_syntax::property& p) {
        throw EReadError(p.line, p.name + " takes " + std::string(expected_value(property.kind)) + ", not " +
                                     std::string(form_syntax::describe(p.val.kind)));
    }

    PropertyValue converted(const PublishedProperty& property, const form_syntax::property& p) {
        const form_syntax::value& v = p.val;
        const auto require = [&](value_kind kind) {
            if (v.kind != kind) wrong_kind(property, p);
        };
        switch (property.kind) {
            case PropertyKind::Integer: require(value_kind::integer); return integer(p);
            case PropertyKind::Boolean:
                require(value_kind::identifier);
                if (same_identifier(v.text, "True")) return true;
                if (same_identifier(v.text, "False")) return false;
                throw EReadError(p.line, p.name + " takes True or False, not '" + v.text + "'");
            case PropertyKind::Char:
                require(value_kind::string);
                // The text must be exactly one byte long, so '' and 'ab' are both refused.
                if (v.text.size() != 1) wrong_kind(property, p);
                return v.text[0];
            case PropertyKind::String: require(value_kind::string); return v.text;
            case PropertyKind::Binary: require(value_kind::binary); return v.text;
            case PropertyKind::Enumeration: return enumeration(property, p);
            case PropertyKind::Set: return set(property, p);
            case PropertyKind::Method: return method(property, p);
            // An object is never given a value of its own; falls through to the error that points
            // at the dotted form.
            case PropertyKind::Object: break;
        }
        throw EReadError(p.line, p.name + " is an object: give its properties, as in " + p.name + "." +
                                     "Name = value");
    }

    // A 32-bit integer; written in hexadecimal, also a 32-bit pattern above the largest.
    static std::int32_t integer(const form_syntax::property& p) {
        const std::int64_t v = p.val.integer;
        // $FFFFFFFF (4294967295) passes and becomes -1 through the unsigned cast; decimal
        // 4294967295 is refused, and -5 stays -5.
        const std::int64_t highest = p.val.hexadecimal ? INT64_C(0xFFFFFFFF) : INT32_MAX;
        if (v < INT32_MIN || v > highest) throw EReadError(p.line, "integer out of the 32-bit range: " + p.name + " = " + std::to_string(v));
        return std::int32_t(std::uint32_t(std::uint64_t(v)));
    }

    // An identifier of the enumeration, or an ordinal (which may lie outside it).
    static std::int32_t enumeration(const PublishedProperty& property, const form_syntax::property& p) {
        // An ordinal is not checked against the number of identifiers.
        if (p.val.kind == value_kind::integer) return integer(p);
        if (p.val.kind != value_kind::identifier) wrong_kind(property, p);
        return index_of(property, p, p.val.text);
    }

    static std::int32_t index_of(const PublishedProperty& property, const form_syntax::property& p, std::string_view name) {
        const auto& names = property.identifiers;
        const auto found = std::find_if(names.begin(), names.end(), [&](std::string_view n) { return same_identifier(n, name); });
        if (found == names.end())
            throw EReadError(p.line, "unknown identifier '" + std::string(name) + "' for " + p.name + " (one of " +
                                         joined(names) + ")");
        // The index is the position in the property's identifier list; with "alNone", "alTop", the
        // text "alTop" gives 1.
        return std::int32_t(found - names.begin());
    }

    // Identifiers of the set's elements, or bit numbers 0 to 31.
    static std::int32_t set(const PublishedProperty& property, const form_syntax::property& p) {
        if (p.val.kind != value_kind::set) wrong_kind(property, p);
        std::uint32_t bits = 0;
        // With fsBold at index 0, [fsBold, 3] gives 1 | 8 = 9; a repeated element just sets its
        // bit again.
        for (const form_syntax::value& element : p.val.elements) {
            std::int64_t bit;
            if (element.kind == value_kind::integer) {
                bit = element.integer;
                if (bit < 0 || bit > 31)
                    throw EReadError(p.line, "set element " + std::to_string(bit) + " of " + p.name + " is not a bit of 0 to 31");
            } else {
                bit = index_of(property, p, element.text);
            }
            bits |= std::uint32_t(1) << bit;
        }
        // Bit 31 makes the result negative.
        return std::int32_t(bits);
    }

    TMethod method(const PublishedProperty& property, const form_syntax::property& p) {
        if (p.val.kind != value_kind::identifier) wrong_kind(property, p);
        const TMethod bound = root_.MethodAddress(p.val.text);
        if (!bound)
            throw EReadError(p.line, "'" + p.val.text + "' is not a published method of " + std::string(root_.ClassName()));
        return bound;
    }

    void undo() {
        // Fields are cleared first, so none points at a component while it is deleted.
        for (const PublishedField* field : assigned_) field->assign(root_, nullptr);
        // Reverse order deletes each component before any created earlier than it.
        for (auto it = created_.rbegin(); it != created_.rend(); ++it) delete *it;
        created_.clear();
    }

    TComponent& root_;
    const bool pass_over_;
    std::vector<TComponent*> created_;
    std::vector<const PublishedField*> assigned_;
};

}  // namespace

const PublishedProperty* FindProperty(const TPersistent& instance, std::string_view name) {
    const PublishedProperty* found = nullptr;
    // The walk visits every property, but only the first matching one is kept.
    ForEachProperty(instance, [&](const PublishedProperty& property) {
        if (!found && same_identifier(property.name, name)) found = &property;
    });
    return found;
}

void ReadObject(const form_syntax::object& description, TComponent& root, UnknownParts unknown) {
    // The temporary reader lives until read returns or throws.
    reader(root, unknown).read(description);
}

void ReadComponentRes(std::string_view description, TComponent& root) {
    // The whole text is parsed before the root is touched, so a syntax error leaves the root
    // unchanged.
    ReadObject(form_syntax::parse(description), root, UnknownParts::Refuse);
}

TComponent* ReadComponent(std::string_view description, TComponent* owner) {
    const form_syntax::object tree = form_syntax::parse(description);
    const ComponentFactory factory = FindClass(tree.class_name);
    // The error names the line of the outermost object.
    if (!factory) throw EReadError(tree.line, "unknown class '" + tree.class_name + "'");
    // The unique_ptr deletes the new root if reading throws; release hands it over only after a
    // complete read.
    std::unique_ptr<TComponent> root(factory(owner));
    reader(*root, UnknownParts::Refuse).read(tree);
    return root.release();
}

}  // namespace lcl
