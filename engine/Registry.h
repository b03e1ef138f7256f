/*
 * Holds a table that lets text drive C++ components: a type name leads to a factory that makes the
 * component, to setters that turn texts into member values, and to operations called by name.
 * Registry::add opens an entry and returns a TypeBuilder, whose chained field and op calls fill it
 * with lambdas that hide the concrete type behind Component&. The traits in detail pick the kind
 * and the conversion from the member's or parameter's C++ type at compile time, and a Resolver
 * supplies whatever a text can only refer to. The lambdas downcast unchecked, so an entry may be
 * applied only to components of its own type.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Resources.h"

namespace engine {

struct TemplateDef;
using TemplateRef = std::shared_ptr<const TemplateDef>;

// Turns the texts of a design into references while a screen or template copy is built.
class Resolver {
public:
    virtual ~Resolver() = default;
    virtual ObjectRef object(const std::string& name) = 0;
    virtual TemplateRef templateNamed(const std::string& name) = 0;
    virtual Resources& resources() = 0;
};

// Strict parsers shared by designs and bindings; each throws std::invalid_argument.
float parseNumber(const std::string& text);
std::int32_t parseInt(const std::string& text);
bool parseBool(const std::string& text);
Color parseColor(const std::string& text);  // "#RRGGBB" or "#RRGGBBAA"

// Never chosen by hand: TypeBuilder::field takes it from the member's type through FieldTraits. A
// list has the kind of its elements and differs only by FieldInfo::list.
enum class FieldKind {
    Object, Component, Template, Picture, TextFile, Material, Sound,
    Number, Int, Text, Bool, Color,
};
const char* fieldKindName(FieldKind kind);

// Assign casts the component with static_cast, so the caller must pass an instance of the type
// that owns this entry; TypeInfo::isInstance can tell beforehand.
struct FieldInfo {
    std::string name;
    FieldKind kind;
    bool list = false;
    // values: one text for a single field, any number for a list.
    std::function<void(Component&, const std::vector<std::string>& values, Resolver&)> assign;
};

// The kinds stand in the same order as the alternatives of OpArg, so ArgKind::Int (2) matches
// index 2, std::int32_t. Keep both in step when adding one.
enum class ArgKind { None, Bool, Int, Text, Object };
using OpArg = std::variant<std::monostate, bool, std::int32_t, std::string, ObjectRef>;

// When arg is None, call ignores the OpArg it gets. Otherwise the OpArg must hold exactly the
// alternative that arg names: an Int operation given a string throws std::bad_variant_access, as
// nothing is converted.
struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
};

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> factory;
    // std::less<> allows a lookup by string_view without building a std::string first.
    std::map<std::string, FieldInfo, std::less<>> fields;
    std::map<std::string, OperationInfo, std::less<>> operations;
    // True for classes derived from the registered one as well, unlike Registry::nameOf, which
    // matches the exact type.
    std::function<bool(const Component&)> isInstance;

    const FieldInfo* field(std::string_view n) const;
    const OperationInfo* operation(std::string_view n) const;
};

namespace detail {
// Left undefined on purpose of the lookup: a member whose type has no specialization below fails
// to compile in TypeBuilder::field instead of failing when a design is loaded. A new field type
// needs a kind and a from here.
template <class T>
struct FieldTraits;
template <>
struct FieldTraits<ObjectRef> {
    static constexpr FieldKind kind = FieldKind::Object;
    static ObjectRef from(const std::string& v, Resolver& r) { return r.object(v); }
};
template <>
struct FieldTraits<TemplateRef> {
    static constexpr FieldKind kind = FieldKind::Template;
    static TemplateRef from(const std::string& v, Resolver& r) { return r.templateNamed(v); }
};
template <>
struct FieldTraits<PictureRef> {
    static constexpr FieldKind kind = FieldKind::Picture;
    static PictureRef from(const std::string& v, Resolver& r) { return r.resources().picture(v); }
};
template <>
struct FieldTraits<TextResource> {
    static constexpr FieldKind kind = FieldKind::TextFile;
    static TextResource from(const std::string& v, Resolver& r) { return r.resources().text(v); }
};
template <>
struct FieldTraits<MaterialRef> {
    static constexpr FieldKind kind = FieldKind::Material;
    static MaterialRef from(const std::string& v, Resolver& r) { return r.resources().material(v); }
};
template <>
struct FieldTraits<SoundRef> {
    static constexpr FieldKind kind = FieldKind::Sound;
    static SoundRef from(const std::string& v, Resolver& r) { return r.resources().sound(v); }
};
template <>
struct FieldTraits<float> {
    static constexpr FieldKind kind = FieldKind::Number;
    static float from(const std::string& v, Resolver&) { return parseNumber(v); }
};
template <>
struct FieldTraits<std::int32_t> {
    static constexpr FieldKind kind = FieldKind::Int;
    static std::int32_t from(const std::string& v, Resolver&) { return parseInt(v); }
};
template <>
struct FieldTraits<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static bool from(const std::string& v, Resolver&) { return parseBool(v); }
};
// The text is taken as it stands, with its blanks, and may be empty.
template <>
struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::Text;
    static std::string from(const std::string& v, Resolver&) { return v; }
};
template <>
struct FieldTraits<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
    static Color from(const std::string& v, Resolver&) { return parseColor(v); }
};
template <class C>
struct FieldTraits<Ref<C>> {
    static constexpr FieldKind kind = FieldKind::Component;
    static Ref<C> from(const std::string& v, Resolver& r);
};

// Operations take one of the four types below; any other parameter type fails to compile in
// TypeBuilder::op.
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
};
template <>
struct ArgTraits<std::int32_t> {
    static constexpr ArgKind kind = ArgKind::Int;
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::Text;
};
template <>
struct ArgTraits<ObjectRef> {
    static constexpr ArgKind kind = ArgKind::Object;
};
}  // namespace detail

// Builder returned by Registry::add<T>(name); chains field and operation declarations.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class V>
    TypeBuilder& field(std::string name, V T::*member) {
        FieldInfo f;
        f.name = name;
        // A member with a value_type counts as a list. std::string has one too (char), hence the
        // exception; a shared_ptr such as TemplateRef has none and stays a single value.
        if constexpr (requires { typename V::value_type; } && !std::is_same_v<V, std::string>) {
            using E = typename V::value_type;
            f.kind = detail::FieldTraits<E>::kind;
            f.list = true;
            f.assign = [member](Component& c, const std::vector<std::string>& values,
                                Resolver& r) {
                // The list is built aside and moved in at the end, so a text that fails to convert
                // throws with the member unchanged. It replaces the old content rather than adding
                // to it: no values give an empty list.
                V list;
                for (const auto& v : values) list.push_back(detail::FieldTraits<E>::from(v, r));
                static_cast<T&>(c).*member = std::move(list);
            };
        } else {
            f.kind = detail::FieldTraits<V>::kind;
            // The name is captured by value because the lambda outlives this call and needs it for
            // its message.
            f.assign = [member, name](Component& c, const std::vector<std::string>& values,
                                      Resolver& r) {
                // Zero values are refused as well as two; a single field is never reset by an
                // empty list.
                if (values.size() != 1)
                    throw std::invalid_argument("field " + name + " takes exactly one value");
                static_cast<T&>(c).*member = detail::FieldTraits<V>::from(values.front(), r);
            };
        }
        // std::move is only a cast, so the key is copied from f.name before the assignment empties
        // f. Declaring a name again replaces the earlier field.
        info_.fields[f.name] = std::move(f);
        return *this;
    }

    // A field declared in a base of T: parts that several components share, declared once.
    template <class V, class Base>
        requires(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>)
    TypeBuilder& field(std::string name, V Base::*member) {
        // The address of an inherited member has type V Base::*, which the overload above cannot
        // deduce. Once cast to a member of T it goes there, and so gets the same list and kind
        // rules.
        return field(std::move(name), static_cast<V T::*>(member));
    }

    TypeBuilder& op(std::string name, void (T::*fn)()) {
        info_.operations[name] = OperationInfo{
            name, ArgKind::None, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); }};
        return *this;
    }
    // References and const are stripped to find the alternative, so a method taking const
    // std::string& is a Text operation and reads the string held in the OpArg without a copy.
    template <class A>
    TypeBuilder& op(std::string name, void (T::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        info_.operations[name] = OperationInfo{
            name, detail::ArgTraits<Arg>::kind, [fn](Component& c, const OpArg& arg) {
                (static_cast<T&>(c).*fn)(std::get<Arg>(arg));
            }};
        return *this;
    }

private:
    // Refers into Registry::types_. A std::map does not move its entries, so adding more types
    // while a builder is in use leaves this valid; the registry must outlive the builder.
    TypeInfo& info_;
};

// The one table of component types: factories, design-settable fields, named operations.
class Registry {
public:
    // T must derive from Component and have a default constructor. Adding a name again swaps the
    // factory and the instance test but keeps the fields and operations already declared under it.
    template <class T>
    TypeBuilder<T> add(std::string name) {
        auto& info = types_[name];
        info.name = name;
        info.factory = [] { return std::make_unique<T>(); };
        info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        // One name per C++ type: a type added under two names is reported by nameOf under the
        // later one.
        names_[std::type_index(typeid(T))] = name;
        return TypeBuilder<T>(info);
    }
    // Extends a type already added (for classes whose operations live in several files).
    template <class T>
    TypeBuilder<T> extend(const std::string& name) {
        // Throws std::out_of_range when the name was not added yet, so add must run first. T is
        // not checked against the added type, and the new lambdas will cast to it.
        return TypeBuilder<T>(types_.at(name));
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo& get(std::string_view name) const;  // throws std::out_of_range
    // The registered name of a C++ type; empty when it was never added.
    template <class T>
    std::string nameOf() const {
        // The lookup uses the static type T, so a subclass that was not added itself gives an
        // empty name even if its base was.
        auto it = names_.find(std::type_index(typeid(T)));
        return it == names_.end() ? std::string() : it->second;
    }

private:
    std::map<std::type_index, std::string> names_;
    std::map<std::string, TypeInfo, std::less<>> types_;
};

}  // namespace engine
