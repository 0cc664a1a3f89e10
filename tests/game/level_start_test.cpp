// The game manager's level start on the real game scene: level choice, theme, build, progress bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ALL.h"
#include "game/Level.h"
#include "game/Level_S.h"
#include "game/ROAD.h"
#include "game/SCORE.h"
#include "platform/anim/animator.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/label.h"
#include "player/GG.h"
#include "support/game_fixture.h"

namespace {

using game_test::GameFixture;

// Levels 0 to 11 take the template of their own number, and from 12 on the template is drawn. The
// first-launch test compares this count with the children of _trn_Level_S, so adding a template to
// the scene means changing it here and in the "1 - 12" placeholder text.
constexpr int kTemplates = 12;

std::string label(GameFixture& game, const char* path) {
    return game.find(path).get<jr::Label>()->text();
}

// The level-select panel's way: a reset while it is open, then the store as given, read once it closes.
void rebuild_with(GameFixture& game, int n, int real) {
    // The order matters. fn_Reset writes zeros to _lvl_N and _lvl_Real, so the wanted values go in
    // after it, and the open panel holds the build back until they are there. Stored before the
    // reset, n and real would be overwritten and level 0 would be built.
    jr::SceneObject& select = game.find("Canvas/Select");
    select.set_active(true);
    game.all().fn_Reset();
    game.frame(2);
    game.prefs().set_int("_lvl_N", n);
    game.prefs().set_int("_lvl_Real", real);
    select.set_active(false);
    // A failing ASSERT leaves this helper but not the calling test, so the caller still goes on to
    // its own checks.
    ASSERT_TRUE(game.next_level());
}

// What the build shows for the level it chose: the copy, the theme, the root, the progress bar.
void expect_built(GameFixture& game, int n, int real, int color) {
    // Expects a finished build. real picks the template that is copied, while color picks the
    // theme separately; the two are equal while templates last and may differ beyond them.
    ALL& all = game.all();
    EXPECT_EQ(all._lvl_N, n);
    EXPECT_EQ(all._lvl_Real, real);
    EXPECT_EQ(all._lvl_Color, color);

    jr::SceneObject& root = *all._cur_LEVEL;
    EXPECT_EQ(root.name, "LEVEL " + std::to_string(n));
    // Guards the child(0) calls below, which need the copy to be there.
    ASSERT_GE(root.child_count(), 4u);
    jr::SceneObject& tmpl = *all._trn_Level_S->child(static_cast<std::size_t>(real));
    EXPECT_EQ(root.child(0)->name, tmpl.name) << "the copy comes first";
    EXPECT_TRUE(root.child(0)->active_self());
    // The finish distance is the z scale of the template's first child, so it changes with the
    // template and not with the level number.
    EXPECT_EQ(all._f_Finish, tmpl.child(0)->transform().local_scale().z);
    for (std::size_t side : {1u, 2u})
        EXPECT_EQ(tmpl.child(0)->child(side)->layer(), 2) << "on the template itself";

    // The camera background is looked up under _trn_Level_S and the material colours under the
    // object of Level_S::_, both with the same color index.
    const Level& cam_theme = *all._trn_Level_S->child(static_cast<std::size_t>(color))->get<Level>();
    EXPECT_EQ(jr::Camera::main(game.scene())->background, cam_theme._col_Cam);
    const Level& theme = *Level_S::_->object().child(static_cast<std::size_t>(color))->get<Level>();
    // An empty list would make the index 0 below invalid and let the colour loop pass without
    // checking anything.
    ASSERT_FALSE(Level_S::_->_mat_Gamma.empty());
    // Shared: what the copy draws with is the recoloured material itself.
    EXPECT_EQ(root.child(0)->child(0)->get<jr::MeshRenderer>()->material.get(),
              Level_S::_->_mat_Gamma[0].get());
    for (std::size_t i = 0; i < Level_S::_->_mat_Gamma.size(); ++i) {
        // The colour is held in two places, the material's own color and its "_TintColor"
        // property, and a recolouring has to reach both.
        EXPECT_EQ(Level_S::_->_mat_Gamma[i]->color, theme._col_Gamm[i]) << "material " << i;
        EXPECT_EQ(Level_S::_->_mat_Gamma[i]->get_color("_TintColor"), theme._col_Gamm[i]) << "material " << i;
    }

    // Level numbers count from 0 in the code and from 1 on screen: n = 4 shows "5" on the left and
    // "6" on the right.
    EXPECT_EQ(label(game, "Canvas/Progress/A/Text"), std::to_string(n + 1));
    EXPECT_EQ(label(game, "Canvas/Progress/B/Text"), std::to_string(n + 2));
    EXPECT_EQ(game.find("Canvas/Help").active_self(), n <= 2);
}

TEST(FlowStart, FirstLaunchWithAnEmptyStore) {
    GameFixture game;
    ALL& all = game.all();
    EXPECT_EQ(all._trn_Level_S->child_count(), static_cast<std::size_t>(kTemplates));
    expect_built(game, 0, 0, 0);
    EXPECT_EQ(game.score()._start, 0);
    EXPECT_EQ(game.score()._real, 0);
    // The fill's x scale is the share of the way to the finish, so a level that has just been
    // built shows 0, with y and z left at 1 and 0.
    EXPECT_EQ(game.find("Canvas/Progress/Bar/Fill").transform().local_scale(), jr::Vec3(0, 1, 0));
    EXPECT_EQ(label(game, "Canvas/Select/Field/Placeholder"), "1 - 12");
    // The fallback of -1 tells a missing key from a stored 0, so this passes only if the launch
    // really wrote the key.
    EXPECT_EQ(game.prefs().get_int("_Lvl", -1), 0);
    EXPECT_EQ(game.scene().time().time_scale(), 1);
    EXPECT_EQ(game.scene().time().step_length(), 0.01f);
    ASSERT_NE(game.gg(), nullptr);
    EXPECT_EQ(all._GG.get(), game.gg());
    EXPECT_EQ(game.gg()->_Anim->speed, 0) << "frozen behind the help panel";

    // The game manager's lines in their order (the player's own lines may fall in between).
    std::vector<std::string> flow;
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
    // The "stat " lines are dropped because their place among the others is not fixed.
    for (const std::string& l : game.lines())
        if (l.rfind("stat ", 0) != 0) flow.push_back(l);
    const std::vector<std::string> want = {
        "n: 0 real: 0 color: 0",
        "Start!",
        R"(json Start{"level_number":1,"level_name":"1_level","level_count":1,"level_diff":"normal",)"
        R"("level_loop":1,"level_random":0,"level_type":"normal","game_mode":"classic"})",
        "time 0 count 0 progress 0 All 0 real 0",
    };
    // Comparing whole vectors also catches an extra, a repeated or a reordered line, which a
    // search for single lines would miss.
    EXPECT_EQ(flow, want);

    // The run starts only once the help panel is closed.
    game.frame(30);
    EXPECT_EQ(game.gg()->_Anim->speed, 0);
    game.close_help();
    EXPECT_FALSE(game.find("Canvas/Help").active_self());
    // The thaw has to show within one frame after close_help returns.
    game.frame();
    EXPECT_EQ(game.gg()->_Anim->speed, 1);
}

// For example, {2, 7} stores template 7 for level 2 and still expects template 2 and theme 2. The
// last case, level 11, is the highest one that follows template order.
TEST(FlowStart, TemplateOrderWhileTemplatesLast) {
    // The stored template is overwritten in template order; the help shows up to the third level.
    const struct { int n, stored_real; } cases[] = {{1, 0}, {2, 7}, {3, 2}, {kTemplates - 1, 4}};
    GameFixture game;
    for (auto c : cases) {
        SCOPED_TRACE("_lvl_N = " + std::to_string(c.n));
        rebuild_with(game, c.n, c.stored_real);
        expect_built(game, c.n, c.n, c.n);
        const std::string line =
            "n: " + std::to_string(c.n) + " real: " + std::to_string(c.n) + " color: " + std::to_string(c.n);
        // The log keeps growing over the cases, but n differs in each of them and from the first
        // launch, so a line left by an earlier build cannot satisfy the search.
        EXPECT_NE(std::find(game.lines().begin(), game.lines().end(), line), game.lines().end());
    }
}

TEST(FlowStart, BeyondTheTemplatesNeitherTemplateZeroNorTheStoredOne) {
    GameFixture game;
    // Level 12 with every stored template, then on through the random levels.
    std::vector<std::pair<int, int>> cases;
    // Twelve cases pair level 12 with stored templates 0 to 11. The next line adds levels 13 to 59
    // with a stored template of 1 + n % 11, which stays within 1 to 11; n = 13 gives 3.
    for (int stored = 0; stored < kTemplates; ++stored) cases.emplace_back(kTemplates, stored);
    for (int n = kTemplates + 1; n < 60; ++n) cases.emplace_back(n, 1 + n % (kTemplates - 1));
    for (auto [n, stored] : cases) {
        SCOPED_TRACE("_lvl_N = " + std::to_string(n) + ", stored template " + std::to_string(stored));
        // Read before the rebuild, because the build replaces _lvl_Color with the new theme.
        const int previous_color = game.all()._lvl_Color;
        rebuild_with(game, n, stored);
        const ALL& all = game.all();
        EXPECT_GE(all._lvl_Real, 1);
        EXPECT_LT(all._lvl_Real, kTemplates);
        // Together with the range above this leaves ten candidates when the stored template is 1
        // to 11, and eleven when it is 0.
        EXPECT_NE(all._lvl_Real, stored);
        EXPECT_GE(all._lvl_Color, 1);
        EXPECT_LT(all._lvl_Color, kTemplates);
        EXPECT_NE(all._lvl_Color, previous_color) << "the theme of the level before";
        expect_built(game, n, all._lvl_Real, all._lvl_Color);
    }
}

// Level 20 lies beyond the templates, so its template and theme are drawn. The draw has to come
// out the same after a relaunch and in a second game started from the same store.
TEST(FlowStart, TheSameLevelNumberDrawsTheSameLevel) {
    const char* prefs = R"({"int": {"_lvl_N": 20, "_lvl_Real": 3}})";
    GameFixture game(prefs);
    const int real = game.all()._lvl_Real, color = game.all()._lvl_Color;
    game.relaunch();
    EXPECT_EQ(game.all()._lvl_Real, real);
    EXPECT_EQ(game.all()._lvl_Color, color);
    GameFixture other(prefs);
    EXPECT_EQ(other.all()._lvl_Real, real);
    EXPECT_EQ(other.all()._lvl_Color, color);
}

TEST(FlowStart, StoredLevelCountThatCannotBeIsReadAsTheFirstLevel) {
    // The screen shows n + 1 and n + 2, which 2147483647 has no room for in an int. Negative
    // counts have no template at all.
    for (long long stored : {-5LL, -1LL, 2147483647LL}) {
        SCOPED_TRACE(stored);
        GameFixture game(R"({"int": {"_lvl_N": )" + std::to_string(stored) + R"(, "_lvl_Real": 4}})");
        // The stored template 4 is not used either: the first level comes with template 0 and
        // theme 0.
        expect_built(game, 0, 0, 0);
        ASSERT_EQ(game.warnings().size(), 1u);
        EXPECT_NE(game.warnings()[0].find("\"_lvl_N\" = " + std::to_string(stored)), std::string::npos)
            << game.warnings()[0];
    }
}

// Both the base of the level and the running score start from the stored total, and the float 41
// is shown without decimals.
TEST(FlowStart, ScoreBaseIsTheStoredTotal) {
    GameFixture game(R"({"int": {"_lvl_N": 4, "_lvl_Real": 4}, "float": {"_real_Score": 41}})");
    EXPECT_EQ(game.score()._start, 41);
    EXPECT_EQ(game.score()._real, 41);
    EXPECT_EQ(label(game, "Canvas/Score"), "41");
}

} // namespace
