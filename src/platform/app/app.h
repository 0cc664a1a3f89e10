#pragma once
// One run of the game: paths, content check, services, the scene and the frame loop, windowed or
// headless. The game plugs in through GameHooks; everything else here is engine.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/app_options.h"

namespace jr {

class Input;
class Scene;
class TypeRegistry;

/// Feeds pointer input each frame in place of a person (the bot).
class InputDriver {
  public:
    virtual ~InputDriver() = default;
    /// Called after the platform was polled and before the frame's update.
    virtual void drive(Scene& scene, Input& input, std::uint64_t frame) = 0;
    /// Why it cannot go on (a level it cannot win); empty while it can. The run then stops.
    virtual std::string gave_up() const { return {}; }
};

struct GameHooks {
    std::function<void(TypeRegistry&)> register_types;
    std::function<std::unique_ptr<InputDriver>()> make_bot;
    /// Level ends (won or lost) so far, for --levels.
    std::function<std::int64_t()> levels_ended;
    /// Hands the game's own services, owned by the caller, to the scene before its first frame.
    std::function<void(Scene&)> install_services;
};

/// The exit status of a run whose built-in player gave up on a level.
inline constexpr int kBotGaveUp = 3;

/// Runs the game; returns the process exit status (0, 2 for bad content or set-up, kBotGaveUp).
int run_app(const AppOptions& options, const GameHooks& hooks);

} // namespace jr
