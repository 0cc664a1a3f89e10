#pragma once
// Builds scene objects from content JSON in two passes, for the loader and the checker:
//   1. add_template() / add_scene(): create every object and component, dormant, record each
//      component's JSON;
//   2. set_fields(): set every recorded field, resolving references across all files of pass 1.
// Nothing runs while building: template roots stay dormant until they are handed to the scene,
// and scene roots are built under a dormant holder.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/assets.h"
#include "platform/content/content_file.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"

namespace jr {

class ObjectBuilder {
  public:
    ObjectBuilder(Scene& scene, const Assets& assets);
    ~ObjectBuilder();
    ObjectBuilder(const ObjectBuilder&) = delete;
    ObjectBuilder& operator=(const ObjectBuilder&) = delete;

    /// Pass 1 for a template file ({"object": {...}}); returns the template's name, empty on error.
    std::string add_template(const ContentFile& file);
    /// Pass 1 for a scene file ({"objects": [...]}): its roots become children of `holder`, which
    /// must be dormant (inactive, outside the scene's roots).
    void add_scene(const ContentFile& file, SceneObject& holder);
    /// Pass 2: every recorded field. The files given to pass 1 must outlive this call.
    void set_fields();

    bool ok() const { return errors_.empty(); }

    /// A field that names the scene loaded when its own scene starts, as set_fields() found it.
    struct NextScene {
        std::string file;    ///< the scene file that holds it
        std::string where;   ///< "<file>: object \"Boot\", component \"Boot\", field \"_n_Scene\""
        long long index = 0; ///< the build-list index it names
    };
    const std::vector<NextScene>& next_scenes() const { return next_scenes_; }
    /// Adds a message of the content check's own (one that no single field explains).
    void add_error(std::string message) { errors_.push_back(std::move(message)); }
    /// Every message so far, one per line.
    std::string error_text() const;

    /// Gives the templates built here to the scene (call only when ok()).
    void move_templates_into_scene();

  private:
    struct Scope; // a file and where its paths start
    class Resolver;
    struct Pending {
        Component* component;
        const ComponentType* type;
        std::size_t values;      // where its fields' values start in values_
        std::size_t object_path; // in paths_
        const Scope* scope;
    };
    struct Template {
        std::string name;
        std::unique_ptr<SceneObject> root;
        bool active; // as authored; the root stays inactive until it is a template of the scene
        std::string file;
    };

    void build(const nlohmann::json& j, SceneObject& parent, const std::string& parent_path,
               std::size_t index, const Scope& scope);
    // Sets the object's own fields and builds its components and children; a template root's
    // authored active flag goes to `root_active` instead of the object.
    void apply(const nlohmann::json& j, SceneObject& o, const std::string& path, const Scope& scope,
               bool* root_active);
    void add_components(const nlohmann::json& list, SceneObject& o, const std::string& path,
                        const Scope& scope);
    SceneObject* find_template(std::string_view name) const;
    void fail(const Scope& scope, std::string_view message);
    void fail(const Scope& scope, const std::string& object_path, std::string_view message);
    // The field rules and type checks of one component whose fields are set.
    void check(const Pending& p, const RefResolver& refs);

    // NOTE: building recurses once per level of children; a runaway file must not exhaust the stack.
    static constexpr int kMaxDepth = 64;

    Scene& scene_;
    const Assets& assets_;
    std::vector<std::unique_ptr<Scope>> scopes_;
    std::vector<Template> templates_;
    std::vector<Pending> pending_;
    // For each pending component, one entry per field of its type: the field's value in its JSON,
    // null when the JSON does not set it.
    std::vector<const nlohmann::json*> values_;
    // The path of each object with pending components, once for all its components.
    std::vector<std::string> paths_;
    std::vector<std::string> errors_;
    std::vector<NextScene> next_scenes_;
    int depth_ = 0;
};

} // namespace jr
