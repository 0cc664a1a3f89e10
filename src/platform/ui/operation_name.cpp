#include "platform/ui/operation_name.h"

#include "platform/scene/type_registry.h"

namespace jr {

Result<void> FieldTraits<OperationName>::load(OperationName& d, const nlohmann::json& j, const RefResolver&) {
    if (!j.is_string()) return Error{detail::type_error("an operation name (a string)", j)};
    const std::string name = j.get<std::string>();
    if (!name.empty() && !TypeRegistry::instance().has_operation(name))
        return Error{"no game operation named \"" + name + "\""};
    d.name = name;
    return {};
}

} // namespace jr
