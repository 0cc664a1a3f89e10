// Frame cost of the offscreen renderer at 540 × 960 with a level-sized scene: a track, a few hundred
// boards, pick-ups and obstacles, a character of primitive parts, score popups, and the UI on top.
// Also counts heap allocations made inside render() (steady frames should make none).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "gl_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"

namespace {

using jr::Vec3;

struct Level {
    jr::Scene scene;
    jr::Material road{"road"}, red{"red"}, blue{"blue"}, gold{"gold"}, glass{"glass"};

    // `at` and `scale` are set as local values, so with a parent they are relative to it. The
    // character's limbs rely on this; track pieces pass no parent and use level coordinates.
    jr::MeshRenderer& mesh(jr::Primitive p, Vec3 at, Vec3 scale, jr::Material& m,
                           jr::SceneObject* parent = nullptr) {
        auto& o = scene.create("Part", parent);
        o.transform().set_local_position(at);
        o.transform().set_local_scale(scale);
        auto& r = o.add<jr::MeshRenderer>();
        r.mesh = p;
        r.material = &m;
        return r;
    }

    // Anchors are fractions from 0 to 1 on each axis. Callers pair a y anchor of 1 with negative
    // offsets and a y anchor of 0 with positive ones.
    jr::SceneObject& ui(const char* name, jr::SceneObject& parent, jr::Vec2 anchor, jr::Vec2 position,
                        jr::Vec2 size) {
        auto& o = scene.create(name, &parent);
        auto& r = o.add<jr::UIRect>();
        r.set_anchor(anchor);
        r.position = position;
        r.size = size;
        return o;
    }

    explicit Level(bool with_world) {
        road.color = {0.95f, 0.93f, 0.9f, 1};
        red.color = {1, 0.35f, 0.3f, 1};
        blue.color = {0.25f, 0.55f, 1, 1};
        gold.color = {1, 0.85f, 0.2f, 1};
        glass.color = {0.6f, 0.9f, 1, 0.4f};
        glass.transparent = true;
        if (with_world) {
            auto& rig = scene.create("Rig");
            rig.transform().set_position({0, 0, 60}); // mid-run: a third of the level is behind
            auto& cam = scene.create("Camera", &rig);
            cam.transform().set_local_position({0, 5, -6});
            cam.transform().set_local_euler({25, 0, 0});
            cam.add<jr::Camera>();
            scene.create("Sun").add<jr::Light>().transform().set_euler({50, -30, 0});
            mesh(jr::Primitive::Box, {0, -0.25f, 75}, {4, 0.5f, 150}, road);
            // 60 rows of boards, coins and obstacles: 300 objects.
            for (int row = 0; row < 60; ++row) {
                const float z = 3.0f + row * 2.4f;
                mesh(jr::Primitive::Box, {-1.5f, 0.1f, z}, {0.9f, 0.2f, 2}, row % 2 ? red : blue);
                mesh(jr::Primitive::Box, {1.5f, 0.1f, z}, {0.9f, 0.2f, 2}, row % 2 ? blue : red);
                mesh(jr::Primitive::Cylinder, {-0.5f, 0.6f, z}, {0.5f, 0.05f, 0.5f}, gold);
                mesh(jr::Primitive::Sphere, {0.5f, 0.4f, z}, Vec3(0.4f), row % 3 ? gold : blue);
                mesh(jr::Primitive::Box, {0, 0.5f, z + 1.2f}, Vec3(0.6f), row % 5 ? red : glass);
            }
            // The character: a dozen parts, one of them swelling.
            auto& body = scene.create("Character");
            body.transform().set_position({0, 0, 61});
            mesh(jr::Primitive::Capsule, {0, 1, 0}, {0.5f, 0.4f, 0.35f}, blue, &body);
            mesh(jr::Primitive::Sphere, {0, 1.65f, 0}, Vec3(0.4f), gold, &body);
            for (float side : {-1.0f, 1.0f}) {
                mesh(jr::Primitive::Capsule, {side * 0.35f, 1.1f, 0}, {0.14f, 0.22f, 0.14f}, blue, &body);
                mesh(jr::Primitive::Capsule, {side * 0.38f, 0.7f, 0}, {0.12f, 0.2f, 0.12f}, gold, &body);
                mesh(jr::Primitive::Capsule, {side * 0.15f, 0.45f, 0}, {0.16f, 0.25f, 0.16f}, blue, &body);
                mesh(jr::Primitive::Capsule, {side * 0.15f, 0.12f, 0}, {0.14f, 0.12f, 0.14f}, red, &body);
            }
            auto& pack = scene.create("Pack", &body);
            pack.transform().set_local_position({0, 1.1f, -0.3f});
            auto& skin = pack.add<jr::SkinnedMeshRenderer>();
            skin.mesh = jr::Primitive::Cylinder;
            skin.material = &red;
            skin.set_blend_shape_weight(0, 50);
            for (int i = 0; i < 4; ++i) {
                auto& popup = scene.create("Popup");
                popup.transform().set_position({-1.5f + i, 2.5f, 64.0f + i * 2});
                popup.transform().set_rotation(cam.transform().rotation());
                popup.add<jr::TextMesh>().set_text("+" + std::to_string(10 * (i + 1)));
            }
        }
        auto& canvas = scene.create("Canvas");
        canvas.add<jr::Canvas>();
        ui("Score", canvas, {0.5f, 1}, {0, -120}, {600, 150}).add<jr::Label>().set_text("1234");
        auto& bar = ui("Bar", canvas, {0.5f, 1}, {0, -260}, {800, 40});
        bar.add<jr::Panel>().color = {1, 1, 1, 0.5f};
        ui("Fill", bar, {0.5f, 0.5f}, {-160, 0}, {480, 40}).add<jr::Panel>().color = {0.3f, 0.8f, 0.4f, 1};
        ui("LevelA", bar, {0, 0.5f}, {0, 0}, {100, 100}).add<jr::Label>().set_text("1");
        ui("LevelB", bar, {1, 0.5f}, {0, 0}, {100, 100}).add<jr::Label>().set_text("2");
        auto& panel = ui("Help", canvas, {0.5f, 0.5f}, {0, -200}, {860, 600});
        panel.add<jr::Panel>();
        ui("Title", panel, {0.5f, 1}, {0, -100}, {800, 140}).add<jr::Label>().set_text("Hold to fly!");
        ui("Tip", panel, {0.5f, 0.5f}, {0, 0}, {800, 100}).add<jr::Label>().set_text("Drag to steer");
        auto& button = ui("Play", panel, {0.5f, 0}, {0, 130}, {500, 160});
        button.add<jr::Panel>().color = {0.25f, 0.75f, 0.35f, 1};
        button.add<jr::Button>();
        ui("Text", button, {0.5f, 0.5f}, {0, 0}, {500, 160}).add<jr::Label>().set_text("PLAY");
    }
};

// Argument: multisampling samples of the window (4 is the default, 0 none).
void run(benchmark::State& st, bool with_world, bool wait_for_gpu) {
    bench::Gl& g = bench::gl(static_cast<int>(st.range(0)));
    // Checked before any scene is built, so a failed GL setup shows up as a skipped benchmark with
    // its message.
    if (!g.ok) {
        st.SkipWithError(g.error.c_str());
        return;
    }
    Level level(with_world);
    bench::time_frames(st, g, level.scene, wait_for_gpu);
}

void BM_LevelFrame(benchmark::State& st) {
    run(st, true, true);
}
// Draws the same scene as BM_LevelFrame, so at 4 samples the two results differ by the wait for
// the GPU.
void BM_LevelFrameSubmitOnly(benchmark::State& st) {
    run(st, true, false);
}
void BM_UiOnlyFrame(benchmark::State& st) {
    run(st, false, true);
}

// Real time is used because a thread blocked on the GPU uses little CPU time, and the wait would
// otherwise hardly count.
BENCHMARK(BM_LevelFrame)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LevelFrameSubmitOnly)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UiOnlyFrame)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
