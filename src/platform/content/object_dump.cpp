/*
 * Walks a live object tree through its const getters and returns it as nested JSON. Component
 * fields come from the type registry, so a newly registered field shows up without a change here.
 */
#include "platform/content/object_dump.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/type_registry.h"

namespace jr {

nlohmann::json dump_object(const SceneObject& obj) {
    const Transform& t = obj.transform();
    nlohmann::json j = {
        {"name", obj.name},
        {"layer", obj.layer()},
        {"active", obj.active_self()},
        {"position", FieldTraits<Vec3>::dump(t.local_position())},
        {"euler", FieldTraits<Vec3>::dump(t.local_euler())},
        {"scale", FieldTraits<Vec3>::dump(t.local_scale())},
    };
    // Starts as an explicit array so that an object with no components prints [] and not null; the
    // children below do the same.
    nlohmann::json components = nlohmann::json::array();
    for (const auto& c : obj.components()) {
        const ComponentType* type = TypeRegistry::instance().type_of(*c);
        if (!type) continue; // helpers that content cannot name
        nlohmann::json cj = {{"type", type->name()}};
        for (const Field& f : type->fields()) cj[f.name] = f.dump(*c);
        components.push_back(std::move(cj));
    }
    j["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    for (std::size_t i = 0; i < obj.child_count(); ++i) children.push_back(dump_object(*obj.child(i)));
    j["children"] = std::move(children);
    return j;
}

} // namespace jr
