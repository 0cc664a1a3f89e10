/*
 * Maps names to callables in one registry, created on first use, and validates names as content
 * loads.
 */
#include "platform/ui/operations.h"

namespace jr {

Operations& Operations::instance() {
    static Operations ops;
    return ops;
}

void Operations::bind(std::string name, Fn fn) {
    ops_[std::move(name)] = std::move(fn);
}

bool Operations::has(std::string_view name) const {
    return ops_.find(name) != ops_.end();
}

bool Operations::call(std::string_view name, const nlohmann::json& argument) const {
    auto it = ops_.find(name);
    // An unknown name is reported by the result, leaving the caller to warn.
    if (it == ops_.end()) return false;
    // NOTE: a copy, so that an operation may rebind itself (or others) while it runs.
    const Fn fn = it->second;
    fn(argument);
    return true;
}

std::string FieldTraits<OperationName>::load(OperationName& d, const nlohmann::json& j, const RefResolver&) {
    if (!j.is_string()) return detail::type_error("an operation name (a string)", j);
    const std::string name = j.get<std::string>();
    // An empty name passes as "no operation"; an unbound one is refused and d keeps its old value.
    if (!name.empty() && !Operations::instance().has(name)) return "no game operation named \"" + name + "\"";
    d.name = name;
    return {};
}

} // namespace jr
