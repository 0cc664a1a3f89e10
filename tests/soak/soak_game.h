#pragma once
// The real game for long runs: opened in-process through jr::Session on a fresh data folder,
// headless with fixed frames of 1/60 s, driven by any InputDriver (the bot, the monkey).
//
//   soak_test::SoakGame game;
//   auto bot = make_bot();
//   while (game.levels_ended() < 20) game.frame(bot.get());
//
// Lengths: long runs are opt-in, so the normal test run stays quick (see docs/robustness.md):
//   soak_test::length(20, 300)   20 normally, 300 with JETRUN_SOAK=long in the environment
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/session.h"
#include "support/temp_dir.h"

namespace jr {
class InputDriver;
}

namespace soak_test {

/// `normal` in the normal test run, `full` when JETRUN_SOAK=long.
int length(int normal, int full);
/// True when JETRUN_SOAK=long.
bool long_run();

/// Bytes the program's heap holds now (the sanitizer's count in sanitizer builds).
std::size_t heap_in_use();

class SoakGame {
  public:
    /// Opens the build's content on a fresh data folder; check ok() (and error()) before use.
    SoakGame();
    ~SoakGame();
    SoakGame(const SoakGame&) = delete;
    SoakGame& operator=(const SoakGame&) = delete;

    /// Whether the game opened; error() says why not.
    bool ok() const { return session_ != nullptr; }
    const std::string& error() const { return error_; }

    /// One frame: the input starts a new frame, `driver` (if any) feeds it, the scene steps.
    void frame(jr::InputDriver* driver);
    /// Frames run so far.
    std::uint64_t frames() const { return frame_; }
    /// Levels ended (won or lost) since this game opened.
    int levels_ended() const;
    /// Levels built and ready so far (the game's "time ..." line).
    int levels_ready() const { return ready_; }

    /// The running scene.
    jr::Scene& scene() { return session_->scene(); }
    /// A scene load that failed, or a warning the game logged; empty while all is well.
    const std::string& trouble() const;

  private:
    jr::test::TempDir data_;
    std::unique_ptr<jr::Session> session_;
    std::string error_;
    std::uint64_t frame_ = 0;
    int ended_at_open_ = 0;
    int ready_ = 0;
    std::string warning_;
};

} // namespace soak_test
