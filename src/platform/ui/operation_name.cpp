#include "platform/ui/operation_name.h"

#include "platform/scene/type_registry.h"

namespace jr {

std::string FieldTraits<OperationName>::load(OperationName& d, const nlohmann::json& j, const RefResolver&) {
    if (!j.is_string()) return detail::type_error("an operation name (a string)", j);
    const std::string name = j.get<std::string>();
    if (!name.empty() && !TypeRegistry::instance().has_operation(name))
        return "no game operation named \"" + name + "\"";
    d.name = name;
    return {};
}

} // namespace jr
