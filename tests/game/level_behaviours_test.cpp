// Behaviours that only some shipped levels use, and the level where the built-in player meets each one
// on its way to a win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ALL.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "support/game_fixture.h"

namespace {

using game_test::GameFixture;

void find_all(jr::SceneObject& o, const std::string& name, std::vector<jr::SceneObject*>& out) {
    for (std::size_t i = 0; i < o.child_count(); ++i) {
        jr::SceneObject* c = o.child(i);
        if (c->name == name) out.push_back(c);
        find_all(*c, name, out);
    }
}

std::vector<jr::SceneObject*> all_named(GameFixture& game, const std::string& name) {
    std::vector<jr::SceneObject*> out;
    find_all(*game.all()._cur_LEVEL, name, out);
    return out;
}

std::string prefs_at(int number) {
    const std::string n = std::to_string(number);
    return R"({"int": {"_lvl_N": )" + n + R"(, "_lvl_Real": )" + n + R"(}, "float": {}})";
}

// Plays the level to its end with the bot, calling `watch` before each frame; true when it was won.
bool bot_wins(GameFixture& game, const std::function<void()>& watch) {
    game.use_bot();
    const std::size_t from = game.lines().size();
    std::string report;
    game.run_until(
        [&] {
            watch();
            for (const std::string& line : game.lines_from(from))
                if (line.rfind("json Complete", 0) == 0) report = line;
            return !report.empty();
        },
        6000);
    return report.find(R"("result":"win")") != std::string::npos;
}

// Level 1: the clean-up volume along the gem line lifts the boards the generator laid across it (its
// board lift), and a crate the runner breaks leaves a gem in its place (fx_Dest_On), raised there from
// out of play by a clean-up volume (its gem lift), which the runner takes.
TEST(LevelBehaviours, Level1BoardLiftGemCrateAndGemLift) {
    GameFixture game(prefs_at(0));
    game.frame(5);
    int lifted = 0;
    for (jr::SceneObject* board : all_named(game, "Doska")) lifted += board->transform().position().y > 50;
    EXPECT_GT(lifted, 0) << "no board lifted off the gem line";

    jr::Ref<jr::SceneObject> gem;
    bool popped = false, taken = false;
    const bool won = bot_wins(game, [&] {
        if (!popped)
            for (jr::SceneObject* pop : all_named(game, "GemPop"))
                if (jr::SceneObject* g = pop->find("Rubin")) {
                    gem = g;
                    popped = true;
                }
        if (popped && !gem && game.all()._cur_LEVEL) taken = true;
    });
    EXPECT_TRUE(popped) << "the bot broke no gem crate";
    EXPECT_TRUE(taken) << "the raised gem was not taken";
    EXPECT_TRUE(won);
}

// Level 2: the hatch's clip calls the figure spawner as its lid opens (an animation event bound to
// GEN_FIGUR.fn_Gen); the figures that fall off the course meet the solid colour zone under it, whose
// contact and stay rules take them all, while the runner shoves its way through those on the track.
TEST(LevelBehaviours, Level2FigureShowerAndColourSink) {
    GameFixture game(prefs_at(1));
    std::size_t most = 0, fewest_after = SIZE_MAX;
    float lowest = 0;
    const bool won = bot_wins(game, [&] {
        std::vector<jr::SceneObject*> figs = all_named(game, "Fig_A");
        const std::vector<jr::SceneObject*> bs = all_named(game, "Fig_B");
        figs.insert(figs.end(), bs.begin(), bs.end());
        most = std::max(most, figs.size());
        if (most > 0) fewest_after = std::min(fewest_after, figs.size());
        for (jr::SceneObject* f : figs) lowest = std::min(lowest, f->transform().position().y);
    });
    EXPECT_GT(most, 200u) << "the hatch never called the spawner";
    EXPECT_LT(fewest_after, most / 2) << "the colour zone under the course took too few";
    EXPECT_GT(lowest, -3.5f) << "a figure fell through the colour zone";
    EXPECT_TRUE(won);
}

// Levels 4 and 6: the runner meets the pushable box marked "Fun_Dest" and the ball marked "Fun_Null".
TEST(LevelBehaviours, Levels4And6FunMarkers) {
    for (const auto& [number, marker] : {std::pair{4, "Fun_Dest"}, std::pair{6, "Fun_Null"}}) {
        SCOPED_TRACE(marker);
        GameFixture game(prefs_at(number - 1));
        const std::vector<jr::SceneObject*> bodies = all_named(game, marker);
        ASSERT_EQ(bodies.size(), 1u);
        jr::Ref<jr::SceneObject> body(bodies[0]);
        const jr::Vec3 at = bodies[0]->transform().position();
        bool pushed = false;
        const bool won = bot_wins(game, [&] {
            if (body && glm::distance(body->transform().position(), at) > 0.5f) pushed = true;
        });
        EXPECT_TRUE(pushed) << "the bot never met it";
        EXPECT_TRUE(won);
    }
}

} // namespace
