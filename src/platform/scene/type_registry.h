#pragma once
// The field registry. Every component type that content can name registers a factory and its
// authored fields under their content names:
//
//   void GEN::register_type(jr::TypeRegistry& r) {
//       r.add<GEN>("GEN").field("_pref_Doska", &GEN::_pref_Doska).field("_f_Chance", &GEN::_f_Chance);
//   }
//
// The registry creates components from JSON, copies them when a template is copied (remapping
// references into the copy), and prints them for tools.
#include <functional>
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

/// Fluent helper returned by TypeRegistry::add.
template <class C> class TypeBuilder {
  public:
    explicit TypeBuilder(ComponentType& t) : t_(t) {}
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

  private:
    ComponentType& t_;
};

/// All component types the content may name. One per process.
class TypeRegistry {
  public:
    static TypeRegistry& instance();

    template <class C> TypeBuilder<C> add(std::string name) {
        auto t = std::make_unique<ComponentType>(name, std::type_index(typeid(C)),
                                                 [] { return std::unique_ptr<Component>(new C()); });
        ComponentType& ref = *t;
        insert(std::move(t));
        TypeBuilder<C> b(ref);
        // Every behaviour can be authored disabled (it then waits for set_enabled(true)).
        if constexpr (std::is_base_of_v<Behaviour, C>)
            b.template property<bool>("enabled", &C::enabled, &C::set_enabled);
        return b;
    }
    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    const ComponentType* type_of(const Component& c) const;
    std::vector<const ComponentType*> all() const;

  private:
    void insert(std::unique_ptr<ComponentType> t);
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, ComponentType*> by_name_;
    std::unordered_map<std::type_index, ComponentType*> by_type_;
    // NOTE: looked up by the address of the type's typeid, which hashes and compares far faster
    // than a type_index (a hash of the type's name); emptied whenever a type is registered.
    mutable std::unordered_map<const std::type_info*, const ComponentType*> by_info_;
};

} // namespace jr
