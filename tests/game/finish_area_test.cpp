// The finish area on the real game scene: one per level, and the blink of a landed ladder step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/ALL.h"
#include "game/FINISH.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/ui/label.h"
#include "player/GG.h"
#include "support/game_fixture.h"

namespace {

using game_test::GameFixture;

// Collects the direct children named "Lest" in child order, so index 0 means the same step in each
// test that uses it.
std::vector<jr::SceneObject*> steps(FINISH& finish) {
    std::vector<jr::SceneObject*> out;
    for (std::size_t i = 0; i < finish.object().child_count(); ++i)
        if (finish.object().child(i)->name == "Lest") out.push_back(finish.object().child(i));
    return out;
}

// "+12", as the result panel writes a gain.
std::string plus(float v) {
    std::string s = "+";
    s += jr::num(v);
    return s;
}

// The tolerance absorbs float rounding in the scaled colours; all four channels are compared,
// alpha included.
void expect_color(const jr::Color& got, const jr::Color& want) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "channel " << i;
}

TEST(FlowFinishArea, EachLevelBringsItsOwnFinishArea) {
    GameFixture game;
    FINISH* first = FINISH::_.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->object().is_descendant_of(*game.all()._cur_LEVEL));
    EXPECT_EQ(first->transform().position(), jr::Vec3(0, 0, game.all()._f_Finish));
    // The reference turns false when its object is gone, which a plain pointer could not show. It
    // is taken before the defeat that replaces the level.
    jr::Ref<FINISH> old = first;

    game.close_help();
    ASSERT_TRUE(game.hit_hazard());
    game.tap_on("Canvas/Again/Retry");
    ASSERT_TRUE(game.next_level());
    EXPECT_FALSE(old);
    // The static pointer must already lead to the new area, not merely have been cleared.
    ASSERT_TRUE(FINISH::_);
    EXPECT_TRUE(FINISH::_->object().is_descendant_of(*game.all()._cur_LEVEL));
}

// Starts the blink by hand and follows its colour frame by frame, with a second step as the
// control.
TEST(FlowFinishArea, LandedStepPulsesOnItsOwnMaterial) {
    GameFixture game;
    FINISH& finish = *FINISH::_;
    std::vector<jr::SceneObject*> ladder = steps(finish);
    ASSERT_GE(ladder.size(), 2u);
    jr::SceneObject& step = *ladder[0];
    jr::SceneObject& light = *step.child(0);
    light.set_active(true); // as a landing does
    jr::MeshRenderer& lit = *step.get_in_children<jr::MeshRenderer>(true);
    const jr::Color base = lit.own_material().color;
    jr::MeshRenderer& other = *ladder[1]->get_in_children<jr::MeshRenderer>(true);
    const jr::Color other_base = other.material->color;

    finish.start(finish.ie_Lest(&step));
    // Time starts at one frame, not zero, because the blink has set its first colour by the time
    // start returns.
    float t = game_test::kFrameTime;
    for (; t < 1.25f; t += game_test::kFrameTime) {
        // The factor swings between 0.5 and 1: at t = 0.1 it is 0.5 + 0.841 * 0.5, about 0.92.
        expect_color(lit.own_material().color, base * (0.5f + std::fabs(std::sin(10 * t)) * 0.5f));
        game.frame();
    }
    game.frame(2);
    // Compared exactly, unlike the colours on the way: the saved colour is put back, not computed.
    EXPECT_EQ(lit.own_material().color, base) << "back to its colour";
    EXPECT_EQ(other.material->color, other_base) << "the other steps keep theirs";
}

// The second blink takes the colour it finds as its base. It ends after the first one, so the
// dimmed colour it puts back is the one that stays.
TEST(FlowFinishArea, SecondLandingDuringABlinkLeavesTheStepDarker) {
    GameFixture game;
    FINISH& finish = *FINISH::_;
    jr::SceneObject& step = *steps(finish).at(0);
    step.child(0)->set_active(true);
    jr::MeshRenderer& lit = *step.get_in_children<jr::MeshRenderer>(true);
    const jr::Color base = lit.own_material().color;
    finish.start(finish.ie_Lest(&step));
    game.frame(10);
    const jr::Color dimmed = lit.own_material().color;
    // The test needs the first blink to be in a dim phase here; at full colour both bases would be
    // equal and nothing would be shown.
    ASSERT_LT(dimmed[0], base[0]);
    finish.start(finish.ie_Lest(&step));
    // Long enough for both blinks to run out.
    game.frame(90);
    expect_color(lit.own_material().color, dimmed);
}

TEST(FlowFinishArea, BlinkEndsWithItsLevel) {
    GameFixture game;
    FINISH& finish = *FINISH::_;
    jr::SceneObject& step = *steps(finish).at(0);
    step.child(0)->set_active(true);
    // The blink is still running when the defeat below replaces the level that owns the step.
    finish.start(finish.ie_Lest(&step));
    game.close_help();
    ASSERT_TRUE(game.hit_hazard());
    game.tap_on("Canvas/Again/Retry");
    ASSERT_TRUE(game.next_level());
    game.frame(90); // nothing of the old area is touched any more
    EXPECT_NE(FINISH::_.get(), &finish);
}

// Here the player really falls and meets a step, where the tally tests bring the landing about
// through the fixture's land call.
TEST(FlowFinishArea, FallOntoTheLadderEndsTheFinale) {
    GameFixture game;
    game.close_help();
    ASSERT_TRUE(game.reach_landing_wait());
    jr::SceneObject& result = game.find("Canvas/Result");
    ASSERT_TRUE(game.run_until([&] { return result.active_self(); }, 600)) << "the character met no step";
    EXPECT_NE(std::find(game.lines().begin(), game.lines().end(), "input Lest"), game.lines().end());
    int lit = 0;
    // Each step whose first child is active adds one. The fall may touch several, so at least one
    // is asked for.
    for (jr::SceneObject* s : steps(*FINISH::_)) lit += s->child(0)->active_self();
    EXPECT_GE(lit, 1);
    const float h = game.gg()->transform().position().y;
    EXPECT_GT(h, 0.5f);
    // The label holds the whole gain, so it equals the height bonus alone because this run brings
    // no points.
    EXPECT_EQ(game.find("Canvas/Result/Bonus").get<jr::Label>()->text(), plus(std::nearbyint(h * 0.5f)));
}

} // namespace
