// Obstacle boxes in a level scene with physics (the test scene of tests/obstacles/).
//   BM_BoomChain   the frame in which a row of N bombs, 2 units apart, goes off as one chain; each
//                  bomb has a crate with points beside it. Every iteration builds a fresh scene
//                  (untimed).
//   BM_BoxSteps    a steady frame (one physics step) with 100 damped rolling boxes and 100 kicked
//                  boxes moving about, and the heap allocations it makes.
#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "obstacles/box_.h"
#include "obstacles/box_Boom.h"
#include "obstacles/box_Sph.h"
#include "obstacles/box_Z.h"
#include "obstacles/obstacle_scene.h"

namespace {

using obstacle_test::ObstacleScene;

void BM_BoomChain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::unique_ptr<ObstacleScene> s;
    for (auto _ : state) {
        state.PauseTiming();
        s.reset();
        s = std::make_unique<ObstacleScene>();
        jr::SceneObject& marker = s->scene.add_template(std::make_unique<jr::SceneObject>(s->scene, "Blast"));
        box_Boom* first = nullptr;
        for (int i = 0; i < n; ++i) {
            const float x = -20 + 2.0f * static_cast<float>(i % 20);
            const float z = 10 + 2.0f * static_cast<float>(i / 20);
            box_Boom& b = s->box<box_Boom>({x, 5, z}, [&](box_Boom& b, jr::Body& body) {
                b._trn_Area = &marker;
                body.set_use_gravity(false);
            });
            if (!first) first = &b;
            s->box<box_>({x, 6.5f, z}, [](box_& c, jr::Body& body) {
                c._score = 1;
                body.set_use_gravity(false);
            });
        }
        s->frame();
        first->on_contact_begin(ObstacleScene::contact(*s->gg_collider));
        state.ResumeTiming();
        s->frame();
    }
    state.counters["markers"] = static_cast<double>(s->level_children("Blast").size());
    state.counters["points"] = s->score->_real;
}
BENCHMARK(BM_BoomChain)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_BoxSteps(benchmark::State& state) {
    ObstacleScene s;
    for (int i = 0; i < 200; ++i) {
        const jr::Vec3 at{-8 + 1.6f * static_cast<float>(i % 10), 0.5f,
                          5 + 2.0f * static_cast<float>(i / 10)};
        if (i % 2 == 0)
            s.box<box_Sph>(at, [](box_Sph&, jr::Body& body) { body.set_velocity({3, 0, 0}); });
        else
            s.box<box_Z>(at, [](box_Z&, jr::Body& body) { body.set_velocity({0, 20, -20}); });
    }
    s.frames(30); // the first contacts with the floor are behind us
    long allocations = 0;
    for (auto _ : state) {
        bench::AllocationCount count;
        s.frame();
        allocations += count.count();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BoxSteps)->Unit(benchmark::kMicrosecond);

} // namespace
