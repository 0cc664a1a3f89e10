#pragma once
// One run of the game a frame at a time: paths, content check, services, the scene, the window and
// the renderer the options ask for. The desktop's run_app() calls frame() in a loop; the browser
// calls it from its animation frames, as it cannot be blocked.
//
//   int status = 0;
//   auto run = jr::AppRun::open(options, hooks, status);
//   if (!run) return status;
//   while (run->frame()) {}
//   return run->finish();
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/app/app.h"
#include "platform/app/frame_clock.h"

namespace jr {

class InputScript;
class InputTape;
class Renderer;
class Session;
class Window;

class AppRun {
  public:
    /// Opens the run; null with the message printed and `status` set (2) on failure.
    static std::unique_ptr<AppRun> open(const AppOptions& options, const GameHooks& hooks, int& status);
    ~AppRun();
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    /// Polls, steps and draws one frame. While the window is asleep it waits for it on the event
    /// queue when `may_block`, or returns without stepping. False when the run is over.
    bool frame(bool may_block = true);
    /// The loop stopped for a while (a hidden page): the next step reads one nominal frame.
    void pause_clock() { clock_.pause(); }
    /// Ends the run (application-quit calls, the recording saved) and returns the exit status.
    int finish();

    /// Frames drawn and shown so far (a resting screen is not drawn at every frame).
    std::uint64_t frames_shown() const { return frames_shown_; }
    Session& session() { return *session_; }
    Window* window() { return window_.get(); }

  private:
    AppRun(const AppOptions& options, const GameHooks& hooks);
    bool step(bool may_block);

    // NOTE: copies: in the browser the run outlives main(), which hands them over.
    AppOptions opt_;
    GameHooks hooks_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<InputDriver> bot_;
    std::unique_ptr<InputTape> replay_;
    std::unique_ptr<InputScript> script_;
    // NOTE: only when asked for: a tape keeps every frame, and a session can run for hours.
    std::unique_ptr<InputTape> recording_;
    FrameClock clock_;
    std::uint64_t frame_ = 1;
    std::uint64_t frames_shown_ = 0;
    std::int64_t shot_at_ = 1;
    bool shot_ = false;
    bool frame_open_ = false; ///< input.begin_frame() ran for a frame not stepped yet
    int status_ = 0;
};

} // namespace jr
