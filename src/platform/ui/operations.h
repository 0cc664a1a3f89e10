#pragma once
// Game operations that UI controls call by name. The game binds them once at start-up, before
// content is loaded (content naming an unbound operation fails to load):
//
//   jr::Operations::instance().bind("ALL.fn_Reset", [](const nlohmann::json&) { ALL::_->fn_Reset(); });
//   jr::Operations::instance().bind("ALL.fn_but_Load_N", [](const nlohmann::json& n) {
//   ALL::_->fn_but_Load_N(n); });
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/scene/field_traits.h"

namespace jr {

class Operations {
  public:
    /// What an operation does with the argument its control passes (null when the control passes none).
    using Fn = std::function<void(const nlohmann::json& argument)>;

    /// The one registry of the process.
    static Operations& instance();

    /// Binds `name` to `fn`, replacing an earlier binding.
    void bind(std::string name, Fn fn);
    /// Whether `name` is bound (content checks the names its controls call).
    bool has(std::string_view name) const;
    /// Calls the operation; false (and nothing called) for an unknown name.
    bool call(std::string_view name, const nlohmann::json& argument = nullptr) const;

  private:
    std::map<std::string, Fn, std::less<>> ops_;
};

/// A field naming a bound operation (empty: none).
struct OperationName {
    std::string name;
};

template <> struct FieldTraits<OperationName> {
    static void copy(OperationName& d, const OperationName& s, const CloneMap&) { d = s; }
    static std::string load(OperationName& d, const nlohmann::json& j, const RefResolver&);
    static nlohmann::json dump(const OperationName& v) { return v.name; }
};

/// Any JSON value (an operation's argument).
template <> struct FieldTraits<nlohmann::json> {
    static void copy(nlohmann::json& d, const nlohmann::json& s, const CloneMap&) { d = s; }
    static std::string load(nlohmann::json& d, const nlohmann::json& j, const RefResolver&) {
        d = j;
        return {};
    }
    static nlohmann::json dump(const nlohmann::json& v) { return v; }
};

} // namespace jr
