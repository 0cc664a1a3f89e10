// What the finale shows: the runner inside the view while it flies, the chest while it opens, the
// trampoline under the runner whatever its lane, and the camera back as it was for the next level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/ALL.h"
#include "game/FINISH.h"
#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_group.h"
#include "player/GG.h"
#include "support/game_fixture.h"
#include "track/SUNDUK.h"

namespace {

using game_test::GameFixture;

// Fractions of the screen the runner must stay within: clear of the edges, and well below the score
// and the progress bar at the top.
constexpr float kSideMargin = 0.08f;
constexpr float kBottomMargin = 0.08f;
constexpr float kBelowHud = 0.76f;
// The top of the runner's helmet above its feet.
constexpr float kHead = 1.9f;

jr::Vec2 on_screen(const jr::Camera& cam, jr::Vec3 world) {
    const jr::Vec3 s = cam.world_to_screen_point(world);
    return {s.x / static_cast<float>(cam.viewport_width()), s.y / static_cast<float>(cam.viewport_height())};
}

TEST(FinaleView, RunnerStaysInViewThenTheChestOpensInView) {
    // The eleventh level: the bot's landing there opens the chest.
    GameFixture game(R"({"int": {"_lvl_N": 10, "_lvl_Real": 10}})");
    jr::Camera& cam = *jr::Camera::main(game.scene());
    const jr::Vec3 rest_position = cam.transform().local_position();
    const jr::Quat rest_rotation = cam.transform().local_rotation();
    game.use_bot();
    jr::SceneObject& result = game.find("Canvas/Result");

    int flying = 0;
    while (!result.active_self() && game.frames() < 6000) {
        game.frame();
        const GG* gg = game.gg();
        ASSERT_NE(gg, nullptr);
        if (gg->transform().position().z < game.all()._f_Finish || SUNDUK::_->_b_open) continue;
        const jr::Vec2 p = on_screen(cam, gg->transform().position() + jr::kUp * kHead);
        ASSERT_GT(cam.world_to_screen_point(gg->transform().position()).z, 0) << "frame " << game.frames();
        ASSERT_GE(p.x, kSideMargin) << "frame " << game.frames();
        ASSERT_LE(p.x, 1 - kSideMargin) << "frame " << game.frames();
        ASSERT_GE(p.y, kBottomMargin) << "frame " << game.frames();
        ASSERT_LE(p.y, kBelowHud) << "frame " << game.frames();
        if (gg->transform().position().y > 10) ++flying;
    }
    ASSERT_TRUE(result.active_self());
    ASSERT_TRUE(SUNDUK::_->_b_open) << "this landing opens the chest";
    EXPECT_GT(flying, 60) << "the checks above covered the flight";

    // By the card the camera has come to the chest: in the middle of the view, near enough to see.
    const jr::Vec3 chest = SUNDUK::_->transform().position();
    const jr::Vec2 c = on_screen(cam, chest);
    EXPECT_NEAR(c.x, 0.5f, 0.1f);
    EXPECT_GT(c.y, 0.3f);
    EXPECT_LT(c.y, 0.7f);
    EXPECT_LT(glm::distance(cam.transform().position(), chest), 12);

    // The next level sees the camera as it was.
    game.use_bot();
    ASSERT_TRUE(game.next_level(400));
    const jr::Vec3 d = cam.transform().local_position() - rest_position;
    EXPECT_LT(glm::length(d), 1e-5f);
    EXPECT_GT(std::abs(glm::dot(cam.transform().local_rotation(), rest_rotation)), 1 - 1e-6f);
}

TEST(FinaleView, TrampolineWaitsUnderTheRunnerInEveryLane) {
    for (const float x : {-1.5f, -0.5f, 0.5f, 1.5f}) {
        SCOPED_TRACE(x);
        GameFixture game;
        game.close_help();
        GG& player = *game.gg();
        const float finish = game.all()._f_Finish;
        player.transform().set_position({x, 0, finish + 0.05f});
        // The settle, the camera's glide, and the wait for the finger to lift.
        game.frame(60);
        ASSERT_TRUE(player._Rig->is_kinematic()) << "in the release wait";
        const jr::SceneObject& tramp = *FINISH::_->object().child(0);
        EXPECT_NEAR(tramp.transform().position().x, player.transform().position().x, 1e-4f);
        EXPECT_NEAR(tramp.transform().position().z, player.transform().position().z, 1e-4f);
        jr::SceneObject* well = FINISH::_->object().find("Well");
        ASSERT_NE(well, nullptr);
        EXPECT_NEAR(well->transform().position().x, tramp.transform().position().x, 1e-4f)
            << "they move together";
    }
}

TEST(FinaleView, TheTapCueLeavesTheRunnerAndTheTrampolineInSight) {
    // The cue asks the player to watch the trampoline rock: drawn over them, it hides what it points at.
    // Every lane, and the farthest the runner steers to either side.
    for (const float x : {-2.3f, -1.5f, -0.5f, 0.5f, 1.5f, 2.3f}) {
        SCOPED_TRACE(x);
        GameFixture game;
        game.close_help();
        GG& player = *game.gg();
        player.transform().set_position({x, 0, game.all()._f_Finish + 0.05f});
        jr::SceneObject& cue = game.find("Canvas/Tap");
        ASSERT_TRUE(game.run_until([&] { return cue.active_self(); }, 120));
        game.frame(30);
        const jr::Camera& cam = *jr::Camera::main(game.scene());
        const jr::Rect drawn = game.rect_on("Canvas/Tap");
        const jr::Vec3 feet = player.transform().position();
        // The runner from its feet to its helmet, and the pad around its feet.
        for (const jr::Vec3 at :
             {feet + jr::kUp * kHead, feet + jr::Vec3(-0.9f, 0, 0), feet + jr::Vec3(0.9f, 0, 0),
              feet + jr::Vec3(0, 0, 0.9f), feet + jr::Vec3(0, 0, -0.9f)}) {
            const jr::Vec3 s = cam.world_to_screen_point(at);
            const jr::Vec2 pixel(s.x, s.y); // both from the bottom left
            EXPECT_FALSE(drawn.contains(pixel)) << "(" << pixel.x << ", " << pixel.y << ") under the cue";
        }
        // And between head and feet too, where the letters fell before.
        const jr::Vec3 waist = cam.world_to_screen_point(feet + jr::kUp * (kHead / 2));
        EXPECT_FALSE(drawn.contains({waist.x, waist.y}));
    }
}

// A ladder step as its collider stands: the tread's height and the span along the track.
struct Step {
    jr::SceneObject* object;
    float tread, front, back;
};

std::vector<Step> ladder() {
    std::vector<Step> out;
    jr::SceneObject& finish = FINISH::_->object();
    for (std::size_t i = 0; i < finish.child_count(); ++i) {
        jr::SceneObject* o = finish.child(i);
        const jr::BoxCollider* box = o->name == "Lest" ? o->get<jr::BoxCollider>() : nullptr;
        if (!box) continue;
        const jr::Vec3 c = o->transform().position() + box->center();
        out.push_back({o, c.y + box->size().y / 2, c.z - box->size().z / 2, c.z + box->size().z / 2});
    }
    return out;
}

TEST(FinaleView, ALandingStandsTheRunnerUprightOnATreadNeverInsideAStep) {
    // How a runner falling forward off its rocket meets the ladder: onto a tread, its soles a little
    // into the tread's front edge, or against a riser well below the tread, tumbled by the flight.
    const struct {
        const char* name;
        float below_tread, before_front, pitch;
    } cases[] = {
        {"onto the tread", -0.3f, -0.8f, 0},
        {"into the tread's front edge", 0.3f, 0.4f, 0},
        {"against the riser", 0.8f, 0.4f, 0}, // its soles just above the step below
        {"tumbled by the flight, onto the tread", -0.6f, -0.3f, -60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture game;
        game.close_help();
        ASSERT_TRUE(game.reach_landing_wait());
        const std::vector<Step> steps = ladder();
        ASSERT_GT(steps.size(), 31u);
        const Step& aim = steps[30];
        GG& player = *game.gg();
        player.transform().set_position({0, aim.tread - c.below_tread, aim.front - c.before_front});
        player.transform().set_euler({c.pitch, 0, 0});
        player._Rig->set_velocity({0, -8, 12});
        const std::size_t from = game.lines().size();
        bool landed = false;
        for (int i = 0; i < 150 && !landed; ++i) {
            game.frame();
            for (const std::string& l : game.lines_from(from)) landed = landed || l == "input Lest";
            const jr::Vec3 p = player.transform().position();
            for (const Step& s : steps)
                if (p.z > s.front && p.z < s.back) {
                    ASSERT_GT(p.y, s.tread - 0.65f) << "frame " << i << ": inside the step at " << s.tread;
                }
        }
        ASSERT_TRUE(landed);
        game.frame(20);
        const jr::Vec3 p = player.transform().position();
        int lit = 0;
        for (const Step& s : steps) {
            lit += s.object->child(0)->active_self();
            if (p.z > s.front && p.z < s.back) {
                EXPECT_NEAR(p.y, s.tread, 0.1f) << "stands on its tread";
            }
        }
        EXPECT_EQ(lit, 1) << "one landing, one step lit";
        EXPECT_GT(glm::dot(player.transform().up(), jr::kUp), 0.99f) << "stands upright";
    }
}

} // namespace

TEST(FinaleView, LandedStepBlinksBrighterNotDarker) {
    // A runner that bounces on the tread lands on the same step again while it blinks.
    for (const int again_after : {-1, 1, 4, 30}) {
        SCOPED_TRACE("landed again after frames: " + std::to_string(again_after));
        GameFixture game;
        game.close_help();
        FINISH& finish = *FINISH::_;
        // A step of the shipped ladder, landed on: its glow shows and blinks.
        jr::SceneObject* step = finish.object().child(5);
        ASSERT_NE(step, nullptr);
        ASSERT_EQ(step->name, "Lest");
        jr::SceneObject& glow = *step->child(0);
        glow.set_active(true);
        auto* renderer = glow.get<jr::MeshRenderer>();
        const jr::Color own = renderer->own_material().color;
        finish.start(finish.ie_Lest(step));
        jr::Color darkest{1e9f};
        for (int i = 0; i < 120; ++i) {
            if (i == again_after) finish.start(finish.ie_Lest(step));
            game.frame();
            const jr::Color c = renderer->own_material().color;
            for (int k = 0; k < 3; ++k) darkest[k] = std::min(darkest[k], c[k]);
        }
        // As drawn, each channel clipped at 1: its darkest is still a pale yellow, never khaki, even when a
        // second blink starts from the dimmed colour of the first.
        const jr::Color pale_yellow{0.95f, 0.9f, 0.7f, 1};
        for (int k = 0; k < 3; ++k) EXPECT_GE(std::min(darkest[k], 1.0f), pale_yellow[k]) << "channel " << k;
        if (again_after < 0) {
            EXPECT_EQ(renderer->own_material().color, own) << "back to its colour";
        }
    }
}

TEST(FinaleView, TheNextLevelOpensOnItsRunner) {
    // After a win the rig stands at the top of the ladder, far along the track from the new runner.
    // From the new level's first frame the runner is in front of the camera and inside the view.
    for (const int won : {2, 5}) {
        SCOPED_TRACE("level won: " + std::to_string(won + 1));
        GameFixture game(R"({"int": {"_lvl_N": )" + std::to_string(won) + R"(, "_lvl_Real": )" +
                         std::to_string(won) + "}}");
        jr::Camera& cam = *jr::Camera::main(game.scene());
        game.use_bot();
        jr::SceneObject& result = game.find("Canvas/Result");
        ASSERT_TRUE(game.run_until([&] { return result.active_self(); }, 6000));
        const GG* won_by = game.gg();
        ASSERT_TRUE(game.run_until([&] { return game.gg() && game.gg() != won_by; }, 600));
        for (int i = 0; i < 30; ++i, game.frame()) {
            const GG* gg = game.gg();
            ASSERT_NE(gg, nullptr);
            const jr::Vec3 feet = gg->transform().position();
            ASSERT_GT(cam.world_to_screen_point(feet).z, 0) << "frame " << i << " of the new level";
            const jr::Vec2 p = on_screen(cam, feet + jr::kUp * kHead);
            EXPECT_GE(p.x, kSideMargin) << "frame " << i << " of the new level";
            EXPECT_LE(p.x, 1 - kSideMargin) << "frame " << i << " of the new level";
            EXPECT_GE(p.y, kBottomMargin) << "frame " << i << " of the new level";
            EXPECT_LE(p.y, kBelowHud) << "frame " << i << " of the new level";
        }
    }
}
