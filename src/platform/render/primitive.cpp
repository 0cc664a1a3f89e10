#include "platform/render/primitive.h"

#include <array>

namespace jr {
namespace {
// Indexed by the enum's value, so the order must match it: Capsule is 2, and so is "capsule".
constexpr std::array<std::string_view, kPrimitiveCount> kNames{"box",  "sphere", "capsule", "cylinder",
                                                               "quad", "plane",  "cone",    "torus"};
}

std::string_view primitive_name(Primitive p) {
    return kNames[static_cast<std::size_t>(p)];
}

std::optional<Primitive> primitive_from_name(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Primitive>(i);
    return std::nullopt;
}

Result<void> FieldTraits<Primitive>::load(Primitive& d, const nlohmann::json& j, const RefResolver&) {
    // NOTE: the names are listed only for a message; every renderer of the content is loaded here.
    auto list = [] {
        std::string names;
        for (std::string_view n : kNames) {
            if (!names.empty()) names += ", ";
            names += '"';
            names += n;
            names += '"';
        }
        return names;
    };
    if (!j.is_string()) return Error{"expected a mesh name (one of " + list() + "), got " + j.type_name()};
    const std::string& name = j.get_ref<const std::string&>();
    const auto p = primitive_from_name(name);
    if (!p) return Error{"unknown mesh \"" + name + "\" (expected one of " + list() + ")"};
    d = *p;
    return {};
}

} // namespace jr
