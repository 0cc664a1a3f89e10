#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/ALL.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/scene.h"
#include "player/GG.h"
#include "support/game_fixture.h"

namespace {

// The far edge of the widest hazard box of the level (the lava channel), or -1 without one.
float channel_end(const jr::SceneObject& o) {
    float end = -1;
    for (std::size_t i = 0; i < o.child_count(); ++i) {
        const jr::SceneObject& c = *o.child(i);
        if (const auto* box = c.get<jr::BoxCollider>(); box && c.name == "Kill") {
            const jr::Vec3 size = box->size() * c.transform().lossy_scale();
            if (size.x >= 3.5f) end = std::max(end, c.transform().position().z + size.z / 2);
        }
        end = std::max(end, channel_end(c));
    }
    return end;
}

bool lost(const game_test::GameFixture& game) {
    for (const std::string& l : game.lines())
        if (l.find("\"result\":\"lose\"") != std::string::npos) return true;
    return false;
}

class BotPad : public ::testing::TestWithParam<int> {};

// The built-in player draws a pad over the channel and runs across it on its first try.
TEST_P(BotPad, CrossesTheLavaChannelOfThePadLevel) {
    const int level = GetParam();
    game_test::GameFixture game(R"({"int": {"_lvl_N": )" + std::to_string(level) + R"(, "_lvl_Real": )" +
                                std::to_string(level) + "}}");
    const float end = channel_end(*game.all()._cur_LEVEL);
    ASSERT_GT(end, 0) << "level " << level + 1 << " has a lava channel";
    game.use_bot();
    const bool across = game.run_until(
        [&] { return lost(game) || (game.gg() && game.gg()->transform().position().z > end + 2); }, 60 * 60);
    ASSERT_TRUE(across);
    EXPECT_FALSE(lost(game));
}

INSTANTIATE_TEST_SUITE_P(Levels7And9, BotPad, ::testing::Values(6, 8));

} // namespace
