// The open lanes of the levels' barriers on the real game scene: what the generator puts on the ground
// next to a gap is cleared away, or a runner without fuel could not get through.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/ALL.h"
#include "platform/scene/scene.h"
#include "support/game_fixture.h"

namespace {

using game_test::GameFixture;

void find_named(jr::SceneObject& o, const std::string& name, std::vector<jr::SceneObject*>& out) {
    for (std::size_t i = 0; i < o.child_count(); ++i) {
        jr::SceneObject* c = o.child(i);
        if (c->name == name) out.push_back(c);
        find_named(*c, name, out);
    }
}

// A random level (the twenty-second) whose draws put a ground hazard two cells past a barrier's only gap.
TEST(BarrierGaps, NoGroundHazardNextToAGap) {
    GameFixture game(R"({"int": {"_lvl_N": 21, "_lvl_Real": 21}, "float": {}})");
    game.frame(5); // the generator's two phases and the clean-up volumes' first reports
    jr::SceneObject& level = *game.all()._cur_LEVEL;
    std::vector<jr::SceneObject*> posts;
    find_named(level, "Post", posts);
    ASSERT_FALSE(posts.empty()) << "this level has barriers";
    for (std::size_t i = 0; i < level.child_count(); ++i) {
        jr::SceneObject* hazard = level.child(i);
        if (hazard->name != "Kill") continue;
        const jr::Vec3 h = hazard->transform().position();
        if (h.y > 1) continue; // on a board, or lifted away
        for (jr::SceneObject* post : posts) {
            const jr::Vec3 p = post->transform().position();
            if (std::fabs(h.z - p.z) > 3.5f) continue;
            // A post's own lane is closed anyway; any other lane of its row is a gap.
            bool lane_closed = false;
            for (jr::SceneObject* other : posts)
                if (std::fabs(other->transform().position().z - p.z) < 0.01f &&
                    std::fabs(other->transform().position().x - h.x) < 0.01f)
                    lane_closed = true;
            EXPECT_TRUE(lane_closed) << "a ground hazard at (" << h.x << ", " << h.y << ", " << h.z
                                     << ") next to the gap of the barrier at z " << p.z;
            break;
        }
    }
}

} // namespace
