#include <gtest/gtest.h>

#include "effects/fx_Dest_Par.h"
#include "effects/fx_Glass.h"
#include "platform/physics/body.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "support/shipped_templates.h"
#include "support/test_scene.h"

namespace {

using jr::test::kFrame;

// The shipped effect templates, spawned as the level would spawn them.
TEST(ShippedEffects, PuffsDebrisAndGlassWorkAsAuthored) {
    jr::test::ShippedTemplates shipped;
    jr::test::TestScene s;
    s.add_manager(jr::test::Manager::Dormant, "LEVEL 3");
    ASSERT_TRUE(shipped.load(s.scene));

    // A puff wears one of the soft whites, swells and shrinks, and is gone in about half a second.
    jr::SceneObject& puff =
        s.scene.instantiate(*s.scene.find_template("SmokePuff"), {0, 1, 0}, jr::kIdentity, s.level);
    jr::Ref<jr::SceneObject> alive(&puff);
    float biggest = 0;
    int frames = 0;
    for (; alive && frames < 60; ++frames) {
        s.frames(1);
        if (alive) biggest = std::max(biggest, alive->transform().local_scale().x);
    }
    EXPECT_NEAR(frames * kFrame, 0.5f, 2.5f * kFrame);
    EXPECT_GT(biggest, 0.2f);

    // A box bursts into shipped pieces in its own colour.
    jr::SceneObject& box = s.scene.create("Box", s.level);
    jr::Material red{"Red"};
    box.add<jr::MeshRenderer>().material = &red;
    auto& burst = box.add<fx_Dest_Par>();
    for (const char* name : {"Debris", "DebrisShard"})
        burst._pref_Par.push_back(s.scene.find_template(name)->get<jr::Body>());
    burst._kol = 6;
    burst._life = 1;
    burst._mov_ot = 2;
    burst._mov_do = 4;
    s.frames(1);
    s.scene.destroy(box);
    s.frames(1);
    int pieces = 0;
    for (std::size_t i = 0; i < s.level->child_count(); ++i) {
        jr::SceneObject* p = s.level->child(i);
        if (p->name != "Debris" && p->name != "DebrisShard") continue;
        ++pieces;
        EXPECT_EQ(p->get<jr::MeshRenderer>()->material->color, red.color);
    }
    EXPECT_EQ(pieces, 6);

    // The glass clears past the finish.
    jr::SceneObject& glass =
        s.scene.instantiate(*s.scene.find_template("Glass"), {0, 0, 41.4f}, jr::kIdentity, s.level);
    jr::Material* look = glass.get<fx_Glass>()->_mat_Glass.get();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->transparent);
    EXPECT_EQ(glass.find("Pane")->get<jr::MeshRenderer>()->material.get(), look);
}

} // namespace
