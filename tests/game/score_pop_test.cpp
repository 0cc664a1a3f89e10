// How score popups read on the real game scene: awards that come together show as one sum, and a
// popup stays beside the runner, inside the screen and below the score at the top.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/fx_Score_Pop.h"
#include "game/ALL.h"
#include "game/SCORE.h"
#include "platform/render/camera.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/scene.h"
#include "player/GG.h"
#include "support/game_fixture.h"

namespace {

using game_test::GameFixture;

// The texts of the popups that show now.
std::vector<std::string> shown_popups(GameFixture& game) {
    std::vector<std::string> out;
    jr::SceneObject& root = *game.all()._cur_LEVEL;
    for (std::size_t i = 0; i < root.child_count(); ++i) {
        const jr::SceneObject& o = *root.child(i);
        if (o.name != game.score()._par_Score->name || !o.active_self()) continue;
        if (const auto* t = o.get_in_children<jr::TextMesh>()) out.push_back(t->text());
    }
    return out;
}

TEST(ScorePopups, AwardsThatComeTogetherShowTheirSum) {
    GameFixture game;
    game.frame();
    const jr::Vec3 at = game.gg()->transform().position() + jr::Vec3(0, 1, 0.5f);
    const float before = game.score()._real;
    for (const float points : {1.0f, 1.0f, 10.0f}) game.score().fn_SCORE(points, at);
    game.frame(2);
    EXPECT_EQ(shown_popups(game), std::vector<std::string>{"+12"});
    EXPECT_EQ(game.score()._real, before + 12) << "each award still pays";

    // One more in quick succession joins them; one after a pause shows on its own.
    game.frame(6);
    game.score().fn_SCORE(1, at);
    game.frame();
    EXPECT_EQ(shown_popups(game), std::vector<std::string>{"+13"});
    game.frame(56);
    game.score().fn_SCORE(1, at);
    game.frame();
    EXPECT_EQ(shown_popups(game).back(), "+1") << "after the sum has risen away";
}

TEST(ScorePopups, AnAwardJoinsAPopupStillRisingNearby) {
    const struct {
        const char* name;
        int gap;            // frames between the two awards at the runner
        bool award_between; // another award far from the runner comes between them
        std::vector<std::string> shown;
    } cases[] = {
        {"a few frames apart", 6, false, {"+2"}},
        {"half a second apart", 30, false, {"+2"}},
        {"with an award elsewhere between", 30, true, {"+10", "+2"}},
        {"once the first has risen away", 58, false, {"+1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture game;
        game.frame();
        const jr::Vec3 runner = game.gg()->transform().position();
        const float before = game.score()._real;
        game.score().fn_SCORE(1, runner + jr::Vec3(0, 1, 0.5f));
        game.frame(c.gap / 2);
        if (c.award_between) game.score().fn_SCORE(10, runner + jr::Vec3(0, 0.5f, 12));
        game.frame(c.gap - c.gap / 2);
        game.score().fn_SCORE(1, game.gg()->transform().position() + jr::Vec3(0, 1, 0.5f));
        game.frame();
        std::vector<std::string> shown = shown_popups(game);
        if (c.gap > 50) shown.erase(shown.begin(), shown.end() - 1); // the first one may still be fading
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(game.score()._real, before + 2 + (c.award_between ? 10 : 0)) << "each award still pays";
    }
}

TEST(ScorePopups, StayBesideTheRunnerInsideTheScreen) {
    for (const float lane : {-1.5f, -0.5f, 0.5f, 1.5f}) {
        SCOPED_TRACE(lane);
        GameFixture game;
        GG& gg = *game.gg();
        const jr::Vec3 p = gg.transform().position();
        gg.transform().set_position({lane, p.y, p.z});
        game.frame();
        game.score().fn_SCORE(10, gg.transform().position() + jr::Vec3(0, 1, 0.3f));
        jr::Ref<jr::SceneObject> popup;
        jr::SceneObject& root = *game.all()._cur_LEVEL;
        for (std::size_t i = 0; i < root.child_count(); ++i)
            if (root.child(i)->name == game.score()._par_Score->name) popup = root.child(i);
        ASSERT_TRUE(popup);
        const jr::Camera& cam = *jr::Camera::main(game.scene());
        const float w = static_cast<float>(cam.viewport_width()),
                    h = static_cast<float>(cam.viewport_height());
        int frames = 0;
        while (popup && frames < 70) {
            game.frame();
            ++frames;
            if (!popup) break;
            const jr::Vec3 s = cam.world_to_screen_point(popup->transform().position());
            const jr::Vec3 head = cam.world_to_screen_point(gg.transform().position() + jr::Vec3(0, 1.8f, 0));
            ASSERT_GT(s.z, 0);
            EXPECT_GE(s.x, 0.08f * w) << "frame " << frames;
            EXPECT_LE(s.x, 0.92f * w) << "frame " << frames;
            EXPECT_LE(s.y, 0.8f * h) << "below the score, frame " << frames;
            EXPECT_GT(std::abs(s.x - head.x), 0.1f * w) << "not over the runner's head, frame " << frames;
        }
        EXPECT_GT(frames, 50) << "lived its second";
    }
}

} // namespace
