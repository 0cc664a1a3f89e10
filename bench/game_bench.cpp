// The game's own figures: building the longest level, and one frame of play in it with the bot playing.
#include <benchmark/benchmark.h>

#include "game_fixture.h"

namespace {

using bench::GameFixture;

// Teardown of the previous level, the copies of the level's templates and both phases of the
// track generator: the frames after the level loop restarts. Neither the restart itself (two
// preference writes, each synced to disk) nor the bot's input is timed.
void BM_LevelBuildLongest(benchmark::State& state) {
    GameFixture g;
    for (int i = 0; i < 5; ++i) g.step();
    const auto frame = [&] {
        state.PauseTiming();
        g.drive();
        state.ResumeTiming();
        g.play();
    };
    for (auto _ : state) {
        state.PauseTiming();
        g.restart_on_longest();
        state.ResumeTiming();
        frame(); // the loop's first wait
        frame(); // level choice, copies, teardown at the frame's end
        frame(); // generator rows, one physics step, the lane scan
        state.PauseTiming();
        for (int i = 0; i < 3; ++i) g.step();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(g.session->scene().behaviour_count());
}
BENCHMARK(BM_LevelBuildLongest)->Unit(benchmark::kMillisecond);

// The longest level, 120 frames into the run, after a few frames for the game to start.
void start_longest(GameFixture& g) {
    for (int i = 0; i < 5; ++i) g.step();
    g.restart_on_longest();
    for (int i = 0; i < 120; ++i) g.step();
}

// A level that ended (the bot wins it in under 3,000 frames) is started again, untimed.
void again_if_ended(benchmark::State& state, GameFixture& g) {
    if (ALL::levels_ended == 0) return;
    state.PauseTiming();
    ALL::levels_ended = 0;
    g.restart_on_longest();
    for (int i = 0; i < 120; ++i) g.step();
    state.ResumeTiming();
}

// One frame of play on the longest level: physics steps, behaviours, sequences, the bot.
void BM_PlayFrameLongest(benchmark::State& state) {
    GameFixture g;
    start_longest(g);
    for (auto _ : state) {
        g.step();
        again_if_ended(state, g);
    }
}
BENCHMARK(BM_PlayFrameLongest)->Unit(benchmark::kMicrosecond);

// The same frames without the bot's input (its walk over the level is not the game's work): the
// physics steps, behaviours and sequences alone.
void BM_GameFrameLongest(benchmark::State& state) {
    GameFixture g;
    start_longest(g);
    for (auto _ : state) {
        state.PauseTiming();
        g.drive();
        state.ResumeTiming();
        g.play();
        again_if_ended(state, g);
    }
}
BENCHMARK(BM_GameFrameLongest)->Unit(benchmark::kMicrosecond);

} // namespace
