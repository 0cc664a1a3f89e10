#pragma once
// The social network's app-events client. Events go to <data dir>/app_events.jsonl, one
// {"name": ..., "value": ..., "parameters": {...}} object per line, written and flushed at once;
// an activation is the line {"name": "activate_app", "value": 0, "parameters": {}}. Events are
// written whether or not the client is initialised.
//
// Initialisation completes at once: the init-complete handler runs inside initialize(), when
// is_initialized() already reads true. The app loop reports the window's visibility through
// notify_visibility(); the hide handler hears each change (false when the game is hidden,
// minimised or sent to the background, true when it is back).
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/services/event_log.h"

namespace jr {

/// App activation and app events for the social network, kept in the data folder.
class Social {
  public:
    /// A client writing to `data_dir`/app_events.jsonl.
    explicit Social(std::filesystem::path data_dir);

    /// True once initialize() ran.
    bool is_initialized() const { return initialized_; }
    /// Initialises the client and calls `on_init_complete` before returning; later calls only
    /// replace the hide handler.
    void initialize(std::function<void()> on_init_complete, std::function<void(bool is_game_shown)> on_hide);
    /// Records that the app was activated.
    void activate_app();
    /// Records one app event with a value to sum and its parameters.
    void log_app_event(std::string_view name, float value,
                       const std::map<std::string, nlohmann::json>& parameters);
    /// The window was hidden (false) or shown again (true); the hide handler hears changes only.
    void notify_visibility(bool shown);
    /// The file the events go to.
    const std::filesystem::path& file() const { return log_.file(); }

  private:
    void write(const nlohmann::ordered_json& line);

    EventLog log_;
    bool initialized_ = false;
    bool shown_ = true;
    std::function<void(bool)> on_hide_;
};

} // namespace jr
