// The game's own figures: building the longest level, and one frame of play in it with the bot playing.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/ALL.h"
#include "game/bot.h"
#include "game/game_types.h"
#include "platform/app/session.h"
#include "platform/scene/log.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLongest = 11; // the twelfth template is the longest level

struct Game {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "jetrun-bench";
    std::unique_ptr<jr::Session> session;
    std::unique_ptr<jr::InputDriver> bot = make_bot();
    std::uint64_t frame = 0;

    Game() {
        jr::set_log_sink([](std::string_view, bool) {}); // the game's lines would drown the figures
        std::filesystem::remove_all(data);
        std::string error;
        session = jr::Session::open(JETRUN_BUILD_DIR "/assets", data, register_game_types, error);
        if (!session) throw std::runtime_error(error);
    }
    ~Game() {
        session.reset();
        jr::set_log_sink(nullptr);
        std::filesystem::remove_all(data);
    }
    void step() {
        session->input().begin_frame();
        bot->drive(session->scene(), session->input(), ++frame);
        session->frame(kFrame);
    }
    // Starts the level loop over on the longest level.
    void restart_on_longest() {
        ALL::_->fn_Reset();
        session->prefs().set_int("_lvl_N", kLongest);
        session->prefs().set_int("_lvl_Real", kLongest);
    }
};

// Teardown of the previous level, the copies of the level's templates and both phases of the
// track generator: the two frames after the level loop restarts.
void BM_LevelBuildLongest(benchmark::State& state) {
    Game g;
    for (int i = 0; i < 5; ++i) g.step();
    for (auto _ : state) {
        g.restart_on_longest();
        g.step(); // the loop's first wait
        g.step(); // level choice, copies, teardown at the frame's end
        g.step(); // generator rows, one physics step, the lane scan
        state.PauseTiming();
        for (int i = 0; i < 3; ++i) g.step();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(g.session->scene().behaviour_count());
}
BENCHMARK(BM_LevelBuildLongest)->Unit(benchmark::kMillisecond);

// One frame of play on the longest level: physics steps, behaviours, sequences, the bot.
void BM_PlayFrameLongest(benchmark::State& state) {
    Game g;
    for (int i = 0; i < 5; ++i) g.step();
    g.restart_on_longest();
    for (int i = 0; i < 120; ++i) g.step();
    for (auto _ : state) {
        g.step();
        if (ALL::levels_ended > 0) {
            state.PauseTiming();
            ALL::levels_ended = 0;
            g.restart_on_longest();
            for (int i = 0; i < 120; ++i) g.step();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PlayFrameLongest)->Unit(benchmark::kMicrosecond);

} // namespace
