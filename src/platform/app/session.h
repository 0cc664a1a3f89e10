#pragma once
// The game without its window: checked content, the services, the physics world and the scene with
// the boot scene loaded, ready to step. The app, the benchmarks and the game tests all start here.
//
//   auto s = jr::Session::open(assets_dir, data_dir, register_game_types);
//   if (!s) { report(s.error()); return 2; }
//   for (int i = 0; i < 600; ++i) s->frame(1.0f / 60.0f);
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/audio.h"
#include "platform/content/scene_loader.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/result.h"
#include "platform/scene/scene.h"
#include "platform/services/analytics.h"
#include "platform/services/haptics.h"
#include "platform/services/social.h"
#include "platform/store/data_folder_lock.h"
#include "platform/store/prefs_store.h"

namespace jr {

class Session {
  public:
    /// Registers every engine type and the game's (`register_game`), checks the content, locks
    /// `data_dir` (one game per folder), opens the preference store and event logs there, and loads
    /// scene 0; an error naming what failed otherwise. The changes a frame makes to the store are committed
    /// at the end of that frame, in one write.
    static Result<std::unique_ptr<Session>> open(const std::filesystem::path& assets_dir,
                                                 const std::filesystem::path& data_dir,
                                                 const std::function<void(TypeRegistry&)>& register_game);
    ~Session();

    Scene& scene() { return scene_; }
    Input& input() { return input_; }
    PrefsStore& prefs() { return prefs_; }
    Analytics& analytics() { return analytics_; }
    Social& social() { return social_; }
    Haptics& haptics() { return haptics_; }
    Audio& audio() { return audio_; }
    const ContentSet& content() const { return content_; }

    /// A scene load that failed at the end of a frame (empty when all went well).
    const std::string& load_error() const { return load_error_; }
    /// One whole frame without rendering: update, then the end of the frame.
    void frame(float dt);

  private:
    Session(ContentSet content, const std::filesystem::path& data_dir, std::unique_ptr<DataFolderLock> lock);

    std::unique_ptr<DataFolderLock> lock_; // held until the last save is written
    ContentSet content_;                   // outlives the scene: its objects use the content's materials
    Scene scene_;
    PrefsStore prefs_;
    Analytics analytics_;
    Social social_;
    Haptics haptics_;
    Audio audio_;
    Input input_;
    PhysicsWorld physics_;
    std::string load_error_;
};

} // namespace jr
