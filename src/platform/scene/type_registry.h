#pragma once
// The registry of everything content can name. A component type registers its factory, its authored
// fields under their content names and the operations its UI controls may call, all in one place:
//
//   void GEN_FIGUR::register_type(jr::TypeRegistry& r) {
//       r.add<GEN_FIGUR>("GEN_FIGUR")
//           .field("_score_A", &GEN_FIGUR::_score_A)
//           .field("_A", &GEN_FIGUR::_A)
//           .operation("fn_Gen", [](const nlohmann::json&) { if (_) _->fn_Gen(); });
//   }
//
// The registry creates components from JSON, copies them when a template is copied (remapping
// references into the copy), prints them for tools, and calls operations by their full name
// ("GEN_FIGUR.fn_Gen"). Operations that belong to no component type ("Scene.show") are bound directly.
//
// Adding a per-field attribute (say, that content must set the field): give `Field` a member with a
// default, and TypeBuilder a method that sets it on the field its type added last, so that
// a registration reads `.field("_f_Speed", &C::_f_Speed).required()`; whatever checks content reads it
// back through `ComponentType::fields()`. Registrations that do not use it stay as they are.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/behaviour.h"
#include "platform/scene/component.h"
#include "platform/scene/field_traits.h"

namespace jr {

/// One authored field of a component type.
struct Field {
    std::string name;
    /// Copies the value from src into dst, remapping references into a template copy.
    std::function<void(Component& dst, const Component& src, const CloneMap& map)> copy;
    /// Sets the value from JSON; returns an error text, empty on success.
    std::function<std::string(Component& dst, const nlohmann::json& j, const RefResolver& r)> load;
    /// The value as JSON, for tools and messages.
    std::function<nlohmann::json(const Component& c)> dump;
};

/// A registered component type: its content name, a factory and its fields in declaration order.
class ComponentType {
  public:
    ComponentType(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> create)
        : name_(std::move(name)), type_(type), create_(std::move(create)) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    std::unique_ptr<Component> create() const { return create_(); }
    const std::vector<Field>& fields() const { return fields_; }
    const Field* find_field(std::string_view name) const;
    void add_field(Field f) { fields_.push_back(std::move(f)); }

  private:
    std::string name_;
    std::type_index type_;
    std::function<std::unique_ptr<Component>()> create_;
    std::vector<Field> fields_;
};

class TypeRegistry;

/// What an operation does with the argument its control passes (null when the control passes none).
using Operation = std::function<void(const nlohmann::json& argument)>;

/// Fluent helper returned by TypeRegistry::add.
template <class C> class TypeBuilder {
  public:
    TypeBuilder(ComponentType& t, TypeRegistry& registry) : t_(t), registry_(registry) {}
    template <class T, class Owner> TypeBuilder& field(std::string name, T Owner::*member) {
        static_assert(std::is_base_of_v<Owner, C>);
        t_.add_field(Field{
            std::move(name),
            [member](Component& dst, const Component& src, const CloneMap& map) {
                FieldTraits<T>::copy(static_cast<C&>(dst).*member, static_cast<const C&>(src).*member, map);
            },
            [member](Component& dst, const nlohmann::json& j, const RefResolver& r) {
                return FieldTraits<T>::load(static_cast<C&>(dst).*member, j, r);
            },
            [member](const Component& c) { return FieldTraits<T>::dump(static_cast<const C&>(c).*member); },
        });
        return *this;
    }
    /// A field reached through a getter and a setter (for engine components with private state).
    template <class T> TypeBuilder& property(std::string name, T (C::*get)() const, void (C::*set)(T)) {
        using V = std::decay_t<T>;
        t_.add_field(Field{
            std::move(name),
            [get, set](Component& dst, const Component& src, const CloneMap& map) {
                V v{};
                FieldTraits<V>::copy(v, (static_cast<const C&>(src).*get)(), map);
                (static_cast<C&>(dst).*set)(v);
            },
            [set](Component& dst, const nlohmann::json& j, const RefResolver& r) {
                V v{};
                std::string err = FieldTraits<V>::load(v, j, r);
                if (err.empty()) (static_cast<C&>(dst).*set)(v);
                return err;
            },
            [get](const Component& c) { return FieldTraits<V>::dump((static_cast<const C&>(c).*get)()); },
        });
        return *this;
    }
    /// An operation UI controls call as "<type name>.<name>".
    TypeBuilder& operation(std::string_view name, Operation fn);

  private:
    ComponentType& t_;
    TypeRegistry& registry_;
};

/// All component types and operations the content may name. One per process.
class TypeRegistry {
  public:
    /// The one registry of the process.
    static TypeRegistry& instance();

    template <class C> TypeBuilder<C> add(std::string name) {
        auto t = std::make_unique<ComponentType>(name, std::type_index(typeid(C)), [] {
            auto c = std::make_unique<C>();
            if constexpr (std::is_base_of_v<Behaviour, C>) c->template note_class<C>();
            return std::unique_ptr<Component>(std::move(c));
        });
        ComponentType& ref = *t;
        insert(std::move(t));
        TypeBuilder<C> b(ref, *this);
        // Every behaviour can be authored disabled (it then waits for set_enabled(true)).
        if constexpr (std::is_base_of_v<Behaviour, C>)
            b.template property<bool>("enabled", &C::enabled, &C::set_enabled);
        return b;
    }
    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    const ComponentType* type_of(const Component& c) const;
    std::vector<const ComponentType*> all() const;

    /// Binds the operation `name` to `fn`, replacing an earlier binding.
    void bind(std::string name, Operation fn);
    /// Whether `name` is bound (content checks the names its controls call).
    bool has_operation(std::string_view name) const;
    /// Calls the operation; false (and nothing called) for an unknown name.
    bool call(std::string_view name, const nlohmann::json& argument = nullptr) const;

  private:
    void insert(std::unique_ptr<ComponentType> t);
    std::map<std::string, Operation, std::less<>> operations_;
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, ComponentType*> by_name_;
    std::unordered_map<std::type_index, ComponentType*> by_type_;
    // NOTE: looked up by the address of the type's typeid, which hashes and compares far faster
    // than a type_index (a hash of the type's name); emptied whenever a type is registered.
    mutable std::unordered_map<const std::type_info*, const ComponentType*> by_info_;
};

template <class C> TypeBuilder<C>& TypeBuilder<C>::operation(std::string_view name, Operation fn) {
    registry_.bind(t_.name() + "." + std::string(name), std::move(fn));
    return *this;
}

} // namespace jr
