#include "platform/scene/type_registry.h"

#include <algorithm>

namespace jr {

const Field* ComponentType::find_field(std::string_view name) const {
    for (const Field& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry r;
    return r;
}

void TypeRegistry::insert(std::unique_ptr<ComponentType> t) {
    // Registering a name again replaces the earlier entry (tests register types repeatedly).
    auto old = by_name_.find(t->name());
    if (old != by_name_.end()) {
        by_type_.erase(old->second->type());
        types_.erase(
            std::remove_if(types_.begin(), types_.end(), [&](auto& p) { return p.get() == old->second; }),
            types_.end());
    }
    by_info_.clear();
    by_name_[t->name()] = t.get();
    by_type_[t->type()] = t.get();
    types_.push_back(std::move(t));
}

const ComponentType* TypeRegistry::find(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::find(std::type_index type) const {
    auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::type_of(const Component& c) const {
    const std::type_info& info = typeid(c);
    auto it = by_info_.find(&info);
    if (it != by_info_.end()) return it->second;
    const ComponentType* t = find(std::type_index(info));
    // An unregistered type is cached too, as null.
    by_info_.emplace(&info, t);
    return t;
}

std::vector<const ComponentType*> TypeRegistry::all() const {
    std::vector<const ComponentType*> v;
    for (auto& t : types_) v.push_back(t.get());
    return v;
}

void TypeRegistry::bind(std::string name, Operation fn, OperationArgument argument) {
    operations_[std::move(name)] = Bound{std::move(fn), argument};
}

OperationArgument TypeRegistry::operation_argument(std::string_view name) const {
    auto it = operations_.find(name);
    return it == operations_.end() ? OperationArgument::Any : it->second.argument;
}

bool TypeRegistry::has_operation(std::string_view name) const {
    return operations_.find(name) != operations_.end();
}

bool TypeRegistry::call(std::string_view name, const nlohmann::json& argument) const {
    auto it = operations_.find(name);
    if (it == operations_.end()) return false;
    // NOTE: a copy, so that an operation may rebind itself (or others) while it runs.
    const Operation fn = it->second.fn;
    fn(argument);
    return true;
}

} // namespace jr
