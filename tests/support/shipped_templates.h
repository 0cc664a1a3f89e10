#pragma once
// Test helper: the game's own templates, materials and curves, loaded into a scene that has no
// other objects, so that a test can spawn what ships and check it works as authored.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/content/scene_loader.h"
#include "platform/scene/scene.h"
#include "support/all_types.h"
#include "support/temp_dir.h"

namespace jr::test {

class ShippedTemplates {
  public:
    /// Loads every template of the shipped content into `scene`; false (with a test failure) on error.
    bool load(jr::Scene& scene) {
        register_all_types();
        std::filesystem::copy(JETRUN_SOURCE_DIR "/assets", dir_ / "assets",
                              std::filesystem::copy_options::recursive);
        // An empty scene as the only entry of the build list: the templates come without the game.
        std::filesystem::remove_all(dir_ / "assets/scenes");
        dir_.write("assets/scenes.json", R"(["empty"])");
        dir_.write("assets/scenes/empty.json", R"({"objects": []})");
        jr::Result<jr::ContentSet> c = jr::load_content(dir_ / "assets");
        if (!c) {
            ADD_FAILURE() << c.error();
            return false;
        }
        content_.emplace(std::move(c.value()));
        jr::Result<void> built = jr::load_scene(scene, *content_, 0);
        if (!built) ADD_FAILURE() << built.error();
        return static_cast<bool>(built);
    }

  private:
    TempDir dir_;
    std::optional<jr::ContentSet> content_;
};

} // namespace jr::test
