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
// A field may carry rules the content check enforces (FieldRule): `.field("_trn_Level_S", ...)
// .required().children(2, 1)` says content must name an object with at least two children, each
// with one of its own. What no rule says, a type's `.check(...)` does, on the built component.
// Operations say what argument they take, so the controls that call them are checked too.
#include <cstdint>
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

/// What content must give one field beyond a value of its type; the content check refuses the rest.
struct FieldRule {
    /// Present and not null: the game cannot run without it.
    bool required = false;
    /// Every number in it greater than 0 and at most `max` (a size, a mass, a length).
    bool positive = false;
    double max = 0;
    /// For an object reference: the object has at least this many children, each with at least
    /// `min_grandchildren` children of its own.
    std::size_t min_children = 0;
    std::size_t min_grandchildren = 0;
    /// An index into the build list, loaded as soon as the scene that holds it starts.
    bool next_scene = false;
};

/// One authored field of a component type.
struct Field {
    std::string name;
    /// Copies the value from src into dst, remapping references into a template copy.
    std::function<void(Component& dst, const Component& src, const CloneMap& map)> copy;
    /// Sets the value from JSON; an Error saying what is wrong with the value.
    std::function<Result<void>(Component& dst, const nlohmann::json& j, const RefResolver& r)> load;
    /// The value as JSON, for tools and messages.
    std::function<nlohmann::json(const Component& c)> dump;
    FieldRule rule;
};

/// A check of a component whose fields are all set: an Error saying what is wrong when it is not fit
/// to run ("field \"_trn_Level_S\": ..."), for the content check's message.
using ComponentCheck = std::function<Result<void>(const Component& c, const RefResolver& refs)>;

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
    /// The field added last, for its rules.
    Field& last_field() { return fields_.back(); }
    /// What a built component of this type must satisfy beyond its fields' rules.
    const std::vector<ComponentCheck>& checks() const { return checks_; }
    void add_check(ComponentCheck check) { checks_.push_back(std::move(check)); }

  private:
    std::string name_;
    std::type_index type_;
    std::function<std::unique_ptr<Component>()> create_;
    std::vector<Field> fields_;
    std::vector<ComponentCheck> checks_;
};

class TypeRegistry;

/// What an operation does with the argument its control passes (null when the control passes none).
using Operation = std::function<void(const nlohmann::json& argument)>;

/// What an operation's argument must be, for the content check of the controls that call it.
enum class OperationArgument : std::uint8_t {
    Any,     ///< anything, or nothing
    Integer, ///< a whole number
    Text,    ///< a string
    Object,  ///< the path of an object of the same scene ("Canvas/Help")
};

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
            FieldRule{},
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
                Result<void> loaded = FieldTraits<V>::load(v, j, r);
                if (loaded) (static_cast<C&>(dst).*set)(v);
                return loaded;
            },
            [get](const Component& c) { return FieldTraits<V>::dump((static_cast<const C&>(c).*get)()); },
            FieldRule{},
        });
        return *this;
    }
    /// An operation UI controls call as "<type name>.<name>".
    TypeBuilder& operation(std::string_view name, Operation fn,
                           OperationArgument argument = OperationArgument::Any);

    // Rules for the field added last (see FieldRule).
    /// Content must set it; a reference must name something.
    TypeBuilder& required() {
        t_.last_field().rule.required = true;
        return *this;
    }
    /// Every number in it is greater than 0 and at most `max`.
    TypeBuilder& positive(double max) {
        t_.last_field().rule.positive = true;
        t_.last_field().rule.max = max;
        return *this;
    }
    /// The object it names has at least `children` children, each with `grandchildren` of its own.
    TypeBuilder& children(std::size_t children, std::size_t grandchildren = 0) {
        t_.last_field().rule.min_children = children;
        t_.last_field().rule.min_grandchildren = grandchildren;
        return *this;
    }
    /// It names the build-list scene loaded as soon as its own scene starts.
    TypeBuilder& next_scene() {
        t_.last_field().rule.next_scene = true;
        return *this;
    }
    /// A check of the built component beyond its fields' rules.
    TypeBuilder& check(ComponentCheck fn) {
        t_.add_check(std::move(fn));
        return *this;
    }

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
    void bind(std::string name, Operation fn, OperationArgument argument = OperationArgument::Any);
    /// Whether `name` is bound (content checks the names its controls call).
    bool has_operation(std::string_view name) const;
    /// What the argument of operation `name` must be (Any for an unknown name).
    OperationArgument operation_argument(std::string_view name) const;
    /// Calls the operation; false (and nothing called) for an unknown name.
    bool call(std::string_view name, const nlohmann::json& argument = nullptr) const;

  private:
    void insert(std::unique_ptr<ComponentType> t);
    struct Bound {
        Operation fn;
        OperationArgument argument;
    };
    std::map<std::string, Bound, std::less<>> operations_;
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, ComponentType*> by_name_;
    std::unordered_map<std::type_index, ComponentType*> by_type_;
    // NOTE: looked up by the address of the type's typeid, which hashes and compares far faster
    // than a type_index (a hash of the type's name); emptied whenever a type is registered.
    mutable std::unordered_map<const std::type_info*, const ComponentType*> by_info_;
};

template <class C>
TypeBuilder<C>& TypeBuilder<C>::operation(std::string_view name, Operation fn, OperationArgument argument) {
    registry_.bind(t_.name() + "." + std::string(name), std::move(fn), argument);
    return *this;
}

} // namespace jr
