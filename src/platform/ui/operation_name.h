#pragma once
// A field naming an operation that a UI control calls, checked against the registry as it loads
// (content naming an unbound operation fails to load), and the JSON argument passed with it.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/field_traits.h"

namespace jr {

/// A field naming a bound operation (empty: none).
struct OperationName {
    std::string name;
};

template <> struct FieldTraits<OperationName> {
    static void copy(OperationName& d, const OperationName& s, const CloneMap&) { d = s; }
    static Result<void> load(OperationName& d, const nlohmann::json& j, const RefResolver&);
    static nlohmann::json dump(const OperationName& v) { return v.name; }
};

/// Any JSON value (an operation's argument).
template <> struct FieldTraits<nlohmann::json> {
    static void copy(nlohmann::json& d, const nlohmann::json& s, const CloneMap&) { d = s; }
    static Result<void> load(nlohmann::json& d, const nlohmann::json& j, const RefResolver&) {
        d = j;
        return {};
    }
    static nlohmann::json dump(const nlohmann::json& v) { return v; }
};

} // namespace jr
