// The effects' steady cost: a frame of a running smoke trail (emitter and its live puffs), and one
// debris burst of ten pieces.
#include <benchmark/benchmark.h>

#include <memory>

#include "effects/Emitor_Smoke.h"
#include "effects/effect_types.h"
#include "effects/fx_Dest_Par.h"
#include "effects/par_Smoke.h"
#include "game/ALL.h"
#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"

namespace {

constexpr float kDt = 1.0f / 60;

// The least of a game that the effects need: registered types, a physics world, and a level root
// reached through ALL::_->_cur_LEVEL. ALL::_ is static and points into this scene, so each new
// Level redirects it and only one should be in use at a time.
struct Level {
    Level() {
        jr::TypeRegistry& r = jr::TypeRegistry::instance();
        jr::register_physics_types(r);
        jr::MeshRenderer::register_type(r);
        register_effect_types(r);
        scene.time().set_step_length(0.01f);
        jr::SceneObject& manager = scene.create("ALL");
        manager.set_active(false);
        ALL::_ = &manager.add<ALL>();
        root = &scene.create("LEVEL 0");
        ALL::_->_cur_LEVEL = root;
    }
    // The scene takes ownership, and the returned reference lets the caller add components to the
    // template afterwards.
    jr::SceneObject& make_template(const char* name) {
        return scene.add_template(std::make_unique<jr::SceneObject>(scene, name));
    }
    jr::Scene scene;
    // Must stay below scene, which it is constructed from: members are initialised in the order
    // they are declared.
    jr::PhysicsWorld world{scene};
    jr::Material look{"Look"};
    jr::SceneObject* root = nullptr;
};

void BM_SmokeTrailFrame(benchmark::State& state) {
    Level l;
    jr::SceneObject& puff_obj = l.make_template("Puff");
    puff_obj.add<jr::MeshRenderer>();
    par_Smoke& puff = puff_obj.add<par_Smoke>();
    puff._cur = jr::Curve({{0, 0.3f, 0, 0}, {0.3f, 1, 0, 0}, {1, 0.2f, 0, 0}});
    puff._mat_Color = {&l.look};
    jr::SceneObject& emitter = l.scene.create("Exhaust");
    // The emitter is given the component on the puff template, not a puff already in the level.
    emitter.add<Emitor_Smoke>()._par_Smoke = &puff;
    for (int i = 0; i < 120; ++i) l.scene.frame(kDt); // a full trail: puffs come and go
    for (auto _ : state) l.scene.frame(kDt);
    // The emitter was created without a parent, so the level root's children are the puffs alone.
    state.counters["puffs"] = static_cast<double>(l.root->child_count());
}
BENCHMARK(BM_SmokeTrailFrame);

// Each iteration times a whole life: copying the box, destroying it, and the frame in which it
// bursts. No pieces pile up from one iteration to the next.
void BM_DebrisBurstOfTen(benchmark::State& state) {
    Level l;
    jr::SceneObject& piece = l.make_template("Piece");
    piece.add<jr::Body>();
    piece.add<jr::BoxCollider>().set_size({0.2f, 0.2f, 0.2f});
    piece.add<jr::MeshRenderer>();
    jr::SceneObject& box = l.make_template("Box");
    box.add<jr::MeshRenderer>().material = &l.look;
    auto& burst = box.add<fx_Dest_Par>();
    // The piece is named by its Body, so that component has to be on the template before this
    // line.
    burst._pref_Par = {piece.get<jr::Body>()};
    burst._kol = 10;
    burst._mov_ot = 2;
    burst._mov_do = 4;
    for (auto _ : state) {
        jr::SceneObject& b = l.scene.instantiate(box, {0, 1, 10}, jr::kIdentity, l.root);
        l.scene.destroy(b);
        l.scene.frame(kDt); // the burst, and the pieces of life 0 go with it
    }
}
BENCHMARK(BM_DebrisBurstOfTen);

} // namespace
