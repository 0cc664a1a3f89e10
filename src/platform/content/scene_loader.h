#pragma once
// Scenes and templates from the content folder (the format is in docs/content-format.md):
//
//   assets/scenes.json              the build list: ["boot", "game"]
//   assets/scenes/<name>.json       {"objects": [ ...root objects... ]}
//   assets/templates/**/<any>.json  {"object": { ...the template root, named by its "name"... }}
//   assets/materials/<name>.json, assets/curves/<name>.json   (see assets.h)
//
// Everything is read and checked once, before the game starts; scenes are then built from the
// checked files as often as the game loads them:
//
//   Result<ContentSet> content = load_content("assets");
//   if (!content) { std::cerr << content.error() << '\n'; return 2; }
//   scene.set_scene_loader([&](Scene& s, int i) { Result<void> r = load_scene(s, *content, i); ... });
//   Result<void> boot = load_scene(scene, *content, 0);
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/assets.h"
#include "platform/content/content_file.h"
#include "platform/scene/result.h"

namespace jr {

class Scene;

/// Every checked content file of one folder. Objects built from it refer to its assets, so it
/// must outlive the scenes built from it (their references read null after).
class ContentSet {
  public:
    const Assets& assets() const { return assets_; }
    /// Number of scenes in the build list.
    std::size_t scene_count() const { return scenes_.size(); }
    /// The name of build-list entry `index` ("game").
    const std::string& scene_name(std::size_t index) const { return scenes_.at(index).name; }

  private:
    friend Result<ContentSet> load_content(const std::filesystem::path& assets_dir);
    friend Result<void> load_scene(Scene& scene, const ContentSet& content, int index);
    Assets assets_;
    std::vector<ContentFile> templates_;
    std::vector<ContentFile> scenes_; // the build list, in order
};

/// Reads every scene, template, material and curve file under `assets_dir` and checks it fully:
/// syntax, component types, fields and their values, references, duplicate template names, the
/// build list. The error lists every problem, one per line, each naming the file, the object
/// path and the field.
Result<ContentSet> load_content(const std::filesystem::path& assets_dir);

/// Builds scene `index` of the build list into `scene` (normally just cleared): adds the content's
/// templates the scene does not have yet (they stay across clear(), so reloads reuse them),
/// builds every object with every field set, then activates the roots in file order. On error
/// the scene is left as it was.
Result<void> load_scene(Scene& scene, const ContentSet& content, int index);

} // namespace jr
