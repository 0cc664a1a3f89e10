// The physics layer under the loads of play.
//   BM_PhysicsStep    one step of a level in play: 300 static boards and track pieces, 60 dynamic
//                     bodies (boxes, balls and capsules) moving over them, 8 static trigger pick-ups
//                     and a body carrying two trigger volumes that sweeps through them
//   BM_TrackRays      600 placement rays straight down onto a 150-unit track with raised boards
//                     (the track generator's scan), in one batch
//   BM_GroundProbe    one point overlap under a body standing on the track (each frame of play)
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/scene.h"

namespace {

using namespace jr;

constexpr float kStep = 0.02f;
constexpr float kTrack = 150;

struct Level {
    Scene scene;
    PhysicsWorld world{scene};
    SceneObject* runner = nullptr;
    int statics = 0;

    SceneObject& box(Vec3 p, Vec3 size, bool trigger = false) {
        SceneObject& o = scene.create("Piece");
        o.transform().set_position(p);
        auto& c = o.add<BoxCollider>();
        c.set_size(size);
        c.set_trigger(trigger);
        ++statics;
        return o;
    }

    // The track, and board rows every 5 units as the generator lays them; then plain filler
    // pieces (walls, markers) up to `count` static colliders.
    void track(int count) {
        box({0, -0.5f, kTrack / 2}, {4, 1, kTrack});
        int row = 0;
        for (int z = 10; z < kTrack - 5 && statics < count; z += 5, ++row) {
            const int lane = row % 4 - 2;
            const float h = 1.5f * (1 + row % 2);
            for (int i = 0; i < 3 + row % 4 && statics < count; ++i)
                box({lane + 0.5f, h, float(z + i)}, {1, 0.2f, 1});
        }
        for (int i = 0; statics < count; ++i)
            box({i % 2 ? 2.5f : -2.5f, 0.5f, float(i) * 0.5f}, {0.2f, 1, 0.4f});
    }
};

std::unique_ptr<Level> level_in_play() {
    auto l = std::make_unique<Level>();
    l->scene.time().set_step_length(kStep);
    l->track(300 - 8);
    for (int i = 0; i < 8; ++i) l->box({-1.5f + i % 4, 0.5f, 12.0f + 3 * i}, {0.5f, 0.5f, 0.5f}, true);
    for (int i = 0; i < 60; ++i) {
        SceneObject& o = l->scene.create("Loose");
        o.transform().set_position({-1.5f + (i % 4), 0.6f + 0.3f * (i % 3), 8.0f + 2.1f * i});
        Body& b = o.add<Body>();
        b.set_mass(1 + (i % 5));
        switch (i % 3) {
        case 0:
            o.add<BoxCollider>().set_size({0.5f, 0.5f, 0.5f});
            break;
        case 1:
            o.add<SphereCollider>().set_radius(0.3f);
            break;
        default:
            o.add<CapsuleCollider>().set_radius(0.2f);
            break;
        }
        b.set_velocity({(i % 2) ? 1.0f : -1.0f, 0, 3});
    }
    SceneObject& runner = l->scene.create("Runner");
    runner.transform().set_position({0, 1, 0});
    runner.add<Body>().set_constraints(Body::kFreezeRotation);
    runner.add<CapsuleCollider>().set_radius(0.3f);
    for (float z : {0.6f, -0.6f}) {
        SceneObject& t = l->scene.create("Volume", &runner);
        t.transform().set_local_position({0, 0.5f, z});
        auto& c = t.add<BoxCollider>();
        c.set_size({1, 1, 0.6f});
        c.set_trigger(true);
    }
    l->runner = &runner;
    for (int i = 0; i < 50; ++i) l->world.physics_step(kStep); // settle: bodies land, pairs form
    return l;
}

void BM_PhysicsStep(benchmark::State& state) {
    auto l = level_in_play();
    Body& runner = *l->runner->get<Body>();
    int n = 0;
    for (auto _ : state) {
        // Keep the runner going along the track and back, so reports keep changing.
        const float z = l->runner->transform().position().z;
        if (++n % 500 == 0 || z > kTrack - 10) l->runner->transform().set_position({0, 1, 0});
        runner.set_velocity({0, runner.velocity().y, 8});
        l->world.physics_step(kStep);
    }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_TrackRays(benchmark::State& state) {
    Level l;
    l.track(300);
    RaycastHit hit;
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (int i = 0; i < 600; ++i) {
            const float z = 10 + float(i / 4) * (kTrack - 15) / 150;
            if (l.world.raycast({float(i % 4) - 1.5f, 5, z}, {0, -1, 0}, 5, hit)) ++hits;
        }
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * 600);
}
BENCHMARK(BM_TrackRays)->Unit(benchmark::kMicrosecond);

void BM_GroundProbe(benchmark::State& state) {
    auto l = level_in_play();
    std::vector<Collider*> found;
    found.reserve(8);
    const Vec3 probe = l->runner->transform().position() + Vec3(0, -1.09f, 0);
    for (auto _ : state) {
        l->world.overlap_sphere(probe, 0, found);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found"] = static_cast<double>(found.size());
}
BENCHMARK(BM_GroundProbe)->Unit(benchmark::kNanosecond);

} // namespace
