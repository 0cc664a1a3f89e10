/*
 * Tests the box that ends the level when the player's "LF" collider meets it. Contacts are handed
 * straight to its handler, except in the one run where physics carries the player to the box. A
 * defeat shows in the character being gone, the _cg_Again object being active and
 * ALL::levels_ended having risen by one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "obstacle_scene.h"
#include "obstacles/box_Kill.h"
#include "platform/physics/collider.h"
#include "platform/ui/ui_group.h"

namespace {

using obstacle_test::ObstacleScene;

box_Kill& lethal(ObstacleScene& s, jr::Vec3 at) {
    return s.box<box_Kill>(at, [](box_Kill& b, jr::Body& body) {
        b._score = 3;
        body.set_use_gravity(false);
    });
}

// Only the player's "LF" collider is lethal; every other contact just pays the points.
TEST(BoxKill, EndsTheLevelOnlyForTheCollidersNamedLF) {
    const struct {
        const char* other;
        bool lethal;
    } cases[] = {{"GG", false}, {"Track", false}, {"Box", false}, {"LF", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other);
        ObstacleScene s;
        box_Kill& b = lethal(s, {0, 5, 10});
        jr::Collider* other = std::string_view(c.other) == "GG"   ? s.gg_collider
                              : std::string_view(c.other) == "LF" ? s.lf_collider
                                                                  : &s.add_collider(c.other, {5, 5, 10});
        const jr::Ref<GG> gg(s.gg);
        // The count belongs to ALL rather than to one scene and carries over from earlier cases,
        // so only its change is compared.
        const int ended = ALL::levels_ended;

        b.on_contact_begin(ObstacleScene::contact(*other));
        EXPECT_EQ(s.score->_real, 3);
        // Defeat comes in two stages: the character goes inactive within the contact call, but the
        // reference to it holds until the next frame has run.
        EXPECT_EQ(gg->object().active_self(), !c.lethal);
        s.frame();
        EXPECT_EQ(!gg, c.lethal);
        EXPECT_EQ(s.all->_cg_Again->object().active_self(), c.lethal);
        EXPECT_EQ(ALL::levels_ended, ended + (c.lethal ? 1 : 0));
    }
}

TEST(BoxKill, RunningIntoItFeetFirstEndsTheLevel) {
    ObstacleScene s;
    const jr::Ref<jr::SceneObject> box(&s.box<box_Kill>({0, 0.5f, 6}).object());
    // The player has no gravity and slides at this height: its capsule's bottom is 0.03 above the
    // floor (0.02 + 0.86 - 0.85).
    s.player->transform().set_position({0, 0.02f, 2});
    s.player_body->set_velocity({0, 0, 6});
    const jr::Ref<GG> gg(s.gg);
    for (int i = 0; i < 200 && gg; ++i) s.frame();
    EXPECT_FALSE(gg);
    EXPECT_TRUE(box);
    EXPECT_TRUE(s.all->_cg_Again->object().active_self());
}

TEST(BoxKill, TwoLethalBoxesAtOnceStartOneDefeat) {
    ObstacleScene s;
    box_Kill& a = lethal(s, {0, 5, 10});
    box_Kill& b = lethal(s, {2, 5, 10});
    const int ended = ALL::levels_ended;
    a.on_contact_begin(ObstacleScene::contact(*s.lf_collider));
    // No frame runs between the two contacts, so the second box meets a defeat that has begun but
    // not finished.
    b.on_contact_begin(ObstacleScene::contact(*s.lf_collider));
    s.frames(3);
    EXPECT_EQ(ALL::levels_ended, ended + 1);
    EXPECT_EQ(s.log.count("Finish!"), 1);
}

TEST(BoxKill, WithNoCharacterLeftTheContactIsIgnored) {
    ObstacleScene s;
    // Only the character goes. The colliders hang under the separate player object, so lf_collider
    // can still be handed over below.
    s.scene.destroy(s.gg->object());
    s.frame();
    ASSERT_FALSE(s.all->_GG);
    box_Kill& b = lethal(s, {0, 5, 10});
    const int ended = ALL::levels_ended;
    b.on_contact_begin(ObstacleScene::contact(*s.lf_collider));
    s.frames(3);
    EXPECT_EQ(ALL::levels_ended, ended);
    EXPECT_FALSE(s.all->_cg_Again->object().active_self());
}

} // namespace
