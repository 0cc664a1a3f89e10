// The game's own figures: building the longest level, and one frame of play in it with the bot playing.
#include <benchmark/benchmark.h>

#include <functional>

#include "game_fixture.h"

namespace bench {
void build_frames(GameFixture& g, const std::function<void()>& before_each);
}

namespace {

using bench::GameFixture;

// The argument of each benchmark below is how many times the longest level is laid end to end
// (1: as shipped; 2 and 4: test content), for how the costs grow with a level's length.
int tiles(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

} // namespace

// The three frames after the level loop restarts: the loop's first wait; the level choice, the
// copies of the level's templates and the teardown of the previous level at that frame's end;
// the generator's rows, one physics step and the lane scan. Out of line and by this name, so that
// callgrind can count its instructions alone (--toggle-collect='bench::build_frames*').
__attribute__((noinline)) void bench::build_frames(GameFixture& g, const std::function<void()>& before_each) {
    for (int i = 0; i < 3; ++i) {
        before_each();
        g.play();
    }
}

namespace {

// Neither the restart itself (two preference writes, each synced to disk) nor the bot's input is
// timed.
void BM_LevelBuildLongest(benchmark::State& state) {
    GameFixture g(tiles(state));
    for (int i = 0; i < 5; ++i) g.step();
    for (auto _ : state) {
        state.PauseTiming();
        g.restart_on_longest();
        state.ResumeTiming();
        bench::build_frames(g, [&] {
            state.PauseTiming();
            g.drive();
            state.ResumeTiming();
        });
        state.PauseTiming();
        for (int i = 0; i < 3; ++i) g.step();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(g.session->scene().behaviour_count());
}
BENCHMARK(BM_LevelBuildLongest)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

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
    GameFixture g(tiles(state));
    start_longest(g);
    for (auto _ : state) {
        g.step();
        again_if_ended(state, g);
    }
}
BENCHMARK(BM_PlayFrameLongest)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

// The same frames without the bot's input (its walk over the level is not the game's work): the
// physics steps, behaviours and sequences alone.
void BM_GameFrameLongest(benchmark::State& state) {
    GameFixture g(tiles(state));
    start_longest(g);
    for (auto _ : state) {
        state.PauseTiming();
        g.drive();
        state.ResumeTiming();
        g.play();
        again_if_ended(state, g);
    }
}
BENCHMARK(BM_GameFrameLongest)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

} // namespace
