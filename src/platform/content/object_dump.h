#pragma once
// An object as JSON in the scene-file form, with every registered field of its components, for
// tools and debugging. References print as object paths.
#include <nlohmann/json.hpp>

namespace jr {

class SceneObject;

/// `obj` and its children: name, layer, active, local position, Euler angles, scale, components.
nlohmann::json dump_object(const SceneObject& obj);

} // namespace jr
