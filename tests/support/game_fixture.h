#pragma once
// Test helpers: the real game, headless and without the app. Registers every type, loads the
// build's content, creates the services (preferences, analytics and app events in a temp folder,
// haptics, input) and a physics world, boots scene 0 and steps fixed frames of 1/60 s. The
// constructor returns once the first level is built and ready (its help panel, if any, still open).
//
//   game_test::GameFixture game(R"({"int": {"_lvl_N": 3}})");
//   game.close_help();
//   game.frame(10);
//   EXPECT_EQ(game.all()._lvl_N, 3);
//
// Each launch starts as a fresh process would: the joystick's class-level arrays and the level-end
// count are cleared first.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/math.h"
#include "platform/ui/rect.h"
#include "support/log_capture.h"

class ALL;
class GG;
class SCORE;

namespace jr {
class Haptics;
class InputDriver;
class PrefsStore;
class Social;
class Scene;
class SceneObject;
} // namespace jr

namespace game_test {

/// The fixed frame time of every frame the fixture runs, seconds.
inline constexpr float kFrameTime = 1.0f / 60.0f;

class GameFixture {
  public:
    /// What a test looks at after each frame, from the very first one of the launch on.
    using FrameWatch = std::function<void(GameFixture&)>;

    /// Launches the game; `prefs_json` (when not empty) is written to prefs.json first. `watch`
    /// (optional) runs after every frame, those of the launch included.
    explicit GameFixture(std::string_view prefs_json = {}, FrameWatch watch = {});
    ~GameFixture();
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    /// Quits the running game (application-quit calls, then teardown) and launches it again on
    /// the same data folder; returns once the first level of the new launch is ready.
    void relaunch();

    // --- driving ---------------------------------------------------------------------------------
    /// Runs `n` frames; the bot, when on, drives each of them first.
    void frame(int n = 1);
    /// A quick finger at (x, y) pixels: down in one frame, up in the next (two frames).
    void tap(float x, float y);
    /// The finger goes down at (x, y) pixels (one frame).
    void hold(float x, float y);
    /// The finger lifts where it is (one frame).
    void release();
    /// The finger, down, moves to (x, y) pixels (one frame).
    void move(float x, float y);
    /// Taps the middle of the UI object at `path` ("Canvas/Result/Next") as it is drawn, once a button
    /// there takes presses (a card's buttons wait for the card to show).
    void tap_on(std::string_view path);
    /// The middle of the UI object at `path`, in pixels, as it is drawn now.
    jr::Vec2 point_on(std::string_view path) const;
    /// Where the UI object at `path` is drawn now, in pixels as the canvas lays it out.
    jr::Rect rect_on(std::string_view path) const;
    /// Taps the help panel.
    void close_help();
    /// Runs frames until `done()` holds (tested before each frame) or `max_frames` ran out;
    /// returns whether it held.
    bool run_until(const std::function<bool()>& done, int max_frames);
    /// Runs until the next level is built and ready (its "time ..." line), at most `max_frames`.
    bool next_level(int max_frames = 120);
    /// Hands the pointer to the built-in player from the next frame on.
    void use_bot();

    /// Drops the game's hazard onto the player and runs until the defeat panel shows (at most a
    /// few frames); false when it did not.
    bool hit_hazard();

    // --- shortcuts through the finale --------------------------------------------------------------
    /// Puts the player just past the finish with `fuel` and lifts the finger until the finale
    /// launches it (its "Jump"); false when it did not.
    bool launch_from_finish(float fuel);
    /// A launch without fuel, run until the throw tops out: the finale then waits for the landing.
    bool reach_landing_wait();
    /// A ladder landing at `height`: the player is held there and "Lest" is signalled (one frame).
    void land(float height);

    // --- observing -------------------------------------------------------------------------------
    /// Game-log lines of this fixture, all launches, in order.
    const std::vector<std::string>& lines() const { return log_.lines; }
    /// Warning lines, in order.
    const std::vector<std::string>& warnings() const { return log_.warnings; }
    /// Lines from index `from` on.
    std::vector<std::string> lines_from(std::size_t from) const;
    /// Each text prefs.json was rewritten to, in order (all launches).
    const std::vector<std::string>& prefs_writes() const;
    /// What each rewrite from index `from` on changed: "_lvl_N=1" (several joined by "," in the
    /// file's order; "(same)" for a rewrite that changed nothing). One rewrite holds one frame's changes.
    std::vector<std::string> prefs_changes(std::size_t from = 0) const;
    /// Text of a file in the data folder ("analytics.jsonl"); empty when missing.
    std::string data_file(const std::string& name) const;
    const std::filesystem::path& data_dir() const;

    ALL& all() const;
    SCORE& score() const;
    /// The live player, or nullptr.
    GG* gg() const;
    jr::Scene& scene() const;
    jr::PrefsStore& prefs() const;
    jr::Haptics& haptics() const;
    jr::Social& social() const;
    /// The object at a path from a scene root ("Canvas/Help"); fails the test when missing.
    jr::SceneObject& find(std::string_view path) const;
    /// Frames run since the current launch began.
    std::uint64_t frames() const;

  private:
    struct Run;
    void launch();
    void quit();
    /// One frame of the game with the input given so far; a failed level load fails the test.
    void advance();

    // NOTE: first, so that it outlives the game and catches what the game says as it goes.
    jr::test::LogCapture log_;
    struct Folder;
    std::unique_ptr<Folder> folder_;
    std::unique_ptr<Run> run_;
    std::unique_ptr<jr::InputDriver> bot_;
    jr::Vec2 finger_{0, 0};
    bool down_ = false;
    FrameWatch watch_;
};

} // namespace game_test
