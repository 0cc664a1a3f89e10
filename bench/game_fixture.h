#pragma once
// The real game through Session, with the bot playing, for the benchmarks of whole frames.
//
//   GameFixture g;
//   g.restart_on_longest();
//   for (int i = 0; i < 120; ++i) g.step();
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "bot/bot.h"
#include "game/ALL.h"
#include "game/game_types.h"
#include "platform/app/session.h"
#include "platform/scene/log.h"
#include "support/temp_dir.h"

namespace bench {

struct GameFixture {
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kLongest = 11; // the twelfth template is the longest level

    jr::test::TempDir data; // a folder of its own: two benchmark runs must not share a save
    std::unique_ptr<jr::Session> session;
    std::unique_ptr<jr::InputDriver> bot = make_bot();
    std::uint64_t frame = 0;

    GameFixture() {
        jr::set_log_sink([](std::string_view, bool) {}); // the game's lines would drown the figures
        std::string error;
        session = jr::Session::open(JETRUN_BUILD_DIR "/assets", data.path(), register_game_types, error);
        if (!session) throw std::runtime_error(error);
    }
    ~GameFixture() {
        session.reset();
        jr::set_log_sink(nullptr);
    }
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    /// The bot's input for the next frame.
    void drive() {
        session->input().begin_frame();
        bot->drive(session->scene(), session->input(), ++frame);
    }
    /// One frame of the game itself, after drive().
    void play() { session->frame(kFrame); }
    void step() {
        drive();
        play();
    }
    /// Starts the level loop over on the longest level.
    void restart_on_longest() {
        ALL::_->fn_Reset();
        session->prefs().set_int("_lvl_N", kLongest);
        session->prefs().set_int("_lvl_Real", kLongest);
    }
};

} // namespace bench
