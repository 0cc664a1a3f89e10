/*
 * Checks the camera rig's position after single frames with known start positions. Physics is off,
 * so the character holds still and the whole change of the rig comes from the follow step. The
 * later tests check that this step comes after other behaviours' writes and ends once the
 * character is gone.
 */
#include <gtest/gtest.h>

#include "player_scene.h"

namespace {

using player_test::expect_vec;
using player_test::kDt;
using player_test::Options;
using player_test::PlayerScene;

TEST(FollowCamera, RigTrailsTheCharacterOnTheTrackCentre) {
    // clang-format off
    const struct {
        // The rig closes 5 × dt of the remaining distance, at most all of it: 1/12 for a normal
        // frame, everything from 0.2 s on. Before the finish only z is smoothed, while the height
        // is set at once, 4 for a character at 7. From half a unit before the finish the height is
        // smoothed as well, without that limit: 1 + (7 - 1) / 12 = 1.5.
        const char* name;
        jr::Vec3 player, rig_before;
        float finish, dt;
        jr::Vec3 rig_after;
    } cases[] = {
        {"running at height 0", {1, 0, 10}, {3, 5, 9}, 1000, kDt, {0, 0, 9 + 1.0f / 12}},
        {"flying at height 7 before the finish", {0, 7, 10}, {0, 0, 9}, 1000, kDt, {0, 4, 9 + 1.0f / 12}},
        {"a long frame jumps onto the character's z", {0, 7, 10}, {0, 0, 0}, 1000, 0.2f, {0, 4, 10}},
        {"half a unit before the finish counts as past it", {0, 7, 9.5f}, {0, 1, 9}, 10, kDt,
         {0, 1 + 6.0f / 12, 9 + 0.5f / 12}},
        {"past the finish the height is smoothed too", {1, 7, 10}, {2, 1, 9}, 5, kDt,
         {0, 1 + 6.0f / 12, 9 + 1.0f / 12}},
        {"past the finish a long frame lands on the character", {1, 7, 10}, {2, 1, 9}, 5, 0.25f, {0, 7, 10}},
    };
    // clang-format on
    for (const auto& c : cases) {
        // No physics: the character stays where it is put.
        PlayerScene s(Options{.physics = false, .start = c.player});
        s.all->_f_Finish = c.finish;
        s.rig->transform().set_position(c.rig_before);
        s.frame(c.dt);
        SCOPED_TRACE(c.name);
        expect_vec(s.player->transform().position(), c.player);
        expect_vec(s.rig->transform().position(), c.rig_after);
    }
}

TEST(FollowCamera, HasTheLastWordOverWhatSequencesWroteToTheRigThisFrame) {
    struct Mover : jr::Behaviour {
        jr::Ref<jr::SceneObject> rig;
        void on_frame() override { rig->transform().set_position({5, 20, 30}); }
    };
    PlayerScene s(Options{.physics = false, .start = {0, 0, 30}});
    s.all->_f_Finish = 10;
    s.scene.create("Mover").add<Mover>().rig = s.rig;
    s.frame();
    // The height is smoothed from the mover's 20, not from the rig's earlier place, and x is back
    // at 0. Had the mover run last, the rig would end at 5, 20, 30.
    expect_vec(s.rig->transform().position(), {0, 20 + (0 - 20) / 12.0f, 30});
}

TEST(FollowCamera, StopsWithTheCharacter) {
    PlayerScene s(Options{.physics = false, .start = {0, 0, 10}});
    s.frame();
    s.scene.destroy(*s.player);
    // Destruction takes effect in this frame, so the rig is placed by hand only afterwards and
    // must then stay put.
    s.frame();
    s.rig->transform().set_position({1, 2, 3});
    s.frame();
    expect_vec(s.rig->transform().position(), {1, 2, 3});
}

} // namespace
