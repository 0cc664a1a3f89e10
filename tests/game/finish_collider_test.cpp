/*
 * Drops four spheres onto a box that carries Finish_Collider and checks which of them are gone a
 * second later. The bodies are built alike except for the component that the row's make function
 * adds, so a different outcome can come only from that. References that turn false with their
 * object tell a removed body from one still at rest.
 */
#include <gtest/gtest.h>

#include "game/Finish_Collider.h"
#include "game/flow_types.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/type_registry.h"
#include "track/Fig_.h"
#include "track/Fig_A.h"
#include "track/Fig_B.h"
#include "track/pushables_scene.h"

namespace {

using push_test::PushScene;

// Bodies fall onto the finish collider: figures of every kind disappear, anything else stays on it.
TEST(FinishCollider, FiguresThatTouchItDisappearOtherBodiesStay) {
    PushScene s({0, -9.81f, 0});
    register_flow_types(jr::TypeRegistry::instance());
    // The top face lies at y = -0.5 + 0.5 = 0, so a sphere of radius 0.3 comes to rest with its
    // centre at 0.3.
    jr::BoxCollider& wall = s.volume("FinishWall", {0, -0.5f, 60}, {8, 1, 4}, false);
    wall.object().add<Finish_Collider>();

    const struct {
        const char* what;
        void (*make)(jr::SceneObject&);
        bool stays;
    } cases[] = {
        {"A figure", [](jr::SceneObject& o) { o.add<Fig_A>(); }, false},
        {"B figure", [](jr::SceneObject& o) { o.add<Fig_B>(); }, false},
        {"figure of no kind", [](jr::SceneObject& o) { o.add<Fig_>(); }, false},
        {"crate", [](jr::SceneObject&) {}, true},
    };
    std::vector<jr::Ref<jr::SceneObject>> bodies;
    float x = -3;
    for (const auto& c : cases) {
        jr::SceneObject& o = s.scene.create("Thing", s.level);
        // Kept inactive until all components are on, so that the body enters the scene complete.
        o.set_active(false);
        // x steps before use, giving -1.5, 0, 1.5 and 3: all over the box, which spans -4 to 4,
        // and too far apart to touch.
        o.transform().set_position({x += 1.5f, 0.6f, 60});
        o.add<jr::Body>();
        o.add<jr::SphereCollider>().set_radius(0.3f);
        c.make(o);
        o.set_active(true);
        bodies.emplace_back(&o);
    }
    for (int i = 0; i < 60; ++i) s.scene.frame(1.0f / 60);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        // Fatal on a mismatch, because the next check dereferences the body.
        ASSERT_EQ(static_cast<bool>(bodies[i]), cases[i].stays);
        if (cases[i].stays) {
            EXPECT_NEAR(bodies[i]->transform().position().y, 0.3f, 0.05f);
        }
    }
}

} // namespace
