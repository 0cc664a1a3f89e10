// The track generator on a 150-unit level: 27 board rows, then 541 rays (4 per unit of track from
// z = 10 to 144, and the finish ray). Every iteration builds a fresh scene (untimed), so each
// timed frame sees the same physics-step accumulator.
//   BM_GenRows    phase 1: seeding and laying the board rows (the frame in which it runs)
//   BM_GenScan    phase 2 with the physics step it waits for: the boards enter the world, the
//                 rays are cast and the pick-ups spawned
//   BM_GenLevel   both phases, then the teardown of the level root
#include <benchmark/benchmark.h>

#include <memory>

#include "track/track_scene.h"

namespace {

using track_test::TrackScene;

constexpr float kFinish = 150;
constexpr float kShortFrame = 1.0f / 240; // shorter than a physics step: only phase 1 runs

TrackScene& fresh(std::unique_ptr<TrackScene>& t) {
    t.reset();
    t = std::make_unique<TrackScene>(4, kFinish);
    t->add_floor(0);
    return *t;
}

void BM_GenRows(benchmark::State& state) {
    std::unique_ptr<TrackScene> t;
    for (auto _ : state) {
        state.PauseTiming();
        fresh(t);
        state.ResumeTiming();
        t->add_generator();
        t->scene.frame(kShortFrame);
    }
    state.counters["boards"] = static_cast<double>(t->level_children("Doska").size());
}
BENCHMARK(BM_GenRows)->Unit(benchmark::kMicrosecond);

void BM_GenScan(benchmark::State& state) {
    std::unique_ptr<TrackScene> t;
    for (auto _ : state) {
        state.PauseTiming();
        fresh(t).add_generator();
        t->scene.frame(kShortFrame);
        state.ResumeTiming();
        t->scene.frame(t->scene.time().step_length());
    }
    state.counters["pieces"] = static_cast<double>(t->level->child_count());
}
BENCHMARK(BM_GenScan)->Unit(benchmark::kMicrosecond);

void BM_GenLevel(benchmark::State& state) {
    std::unique_ptr<TrackScene> t;
    for (auto _ : state) {
        state.PauseTiming();
        fresh(t);
        state.ResumeTiming();
        t->add_generator();
        t->run(3);
        t->scene.destroy(*t->level);
        t->scene.frame(kShortFrame);
    }
}
BENCHMARK(BM_GenLevel)->Unit(benchmark::kMicrosecond);

} // namespace
