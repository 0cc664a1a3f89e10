// The moments at a level's end on the real game scene: a beat before each card, the confetti's
// burst over the card and gone before the next level, the runner's end on a hazard, and the result
// card's band that shows its scroll.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "effects/fx_Raw_Move.h"
#include "game/ALL.h"
#include "platform/render/image_file.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_rect.h"
#include "support/game_fixture.h"

namespace {

using game_test::GameFixture;

float alpha(GameFixture& game, const char* path) {
    return game.find(path).get<jr::UIGroup>()->alpha;
}

std::size_t child_index(const jr::SceneObject& parent, const std::string& name) {
    for (std::size_t i = 0; i < parent.child_count(); ++i)
        if (parent.child(i)->name == name) return i;
    return parent.child_count();
}

TEST(Moments, CardsWaitABeatAndTakeNoPressUntilTheyShow) {
    const struct {
        const char* card;
        const char* button;
        float beat; // seconds
        bool win;
    } cases[] = {{"Canvas/Result", "Canvas/Result/Next", 0.45f, true},
                 {"Canvas/Again", "Canvas/Again/Retry", 0.7f, false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.card);
        GameFixture game;
        game.close_help();
        if (c.win) {
            ASSERT_TRUE(game.reach_landing_wait());
            game.land(10);
        } else {
            ASSERT_TRUE(game.hit_hazard());
        }
        ASSERT_TRUE(game.find(c.card).active_self()) << "shown at once, as before";
        const jr::Button& button = *game.find(c.button).get<jr::Button>();
        const int beat_frames = static_cast<int>(c.beat / game_test::kFrameTime);
        for (int i = 0; i + 1 < beat_frames; ++i) {
            EXPECT_EQ(alpha(game, c.card), 0) << "frame " << i;
            EXPECT_FALSE(button.interactable) << "frame " << i;
            game.frame();
        }
        game.frame(40);
        EXPECT_EQ(alpha(game, c.card), 1);
        EXPECT_TRUE(button.interactable);
    }
}

TEST(Moments, ConfettiBurstsOverTheCardAndIsGoneForTheNextLevel) {
    GameFixture game;
    jr::SceneObject& canvas = game.find("Canvas");
    const std::size_t confetti_at = child_index(canvas, "Confetti");
    EXPECT_GT(confetti_at, child_index(canvas, "Result")) << "drawn over the result card";
    EXPECT_GT(confetti_at, child_index(canvas, "Again")) << "drawn over the defeat card";

    game.close_help();
    ASSERT_TRUE(game.reach_landing_wait());
    game.land(10);
    jr::SceneObject& confetti = game.find("Canvas/Confetti");
    ASSERT_TRUE(confetti.active_self());
    // Half a second into the burst, most of it flies inside the screen (reference pixels round the
    // canvas's middle), not outside or under the card.
    game.frame(60);
    std::size_t inside = 0;
    for (std::size_t i = 0; i < confetti.child_count(); ++i) {
        const jr::Vec2 p = confetti.child(i)->get<jr::UIRect>()->position;
        inside += std::abs(p.x) < 540 && std::abs(p.y) < 960;
    }
    EXPECT_GE(inside * 4, confetti.child_count() * 3) << inside << " of " << confetti.child_count();
    EXPECT_GT(alpha(game, "Canvas/Confetti"), 0.9f);

    game.tap_on("Canvas/Result/Next");
    ASSERT_TRUE(game.next_level());
    EXPECT_TRUE(confetti.active_self()) << "still within its five seconds";
    EXPECT_EQ(alpha(game, "Canvas/Confetti"), 0) << "but nothing of it shows over the new level";
}

TEST(Moments, LossShowsNoConfettiOverItsCard) {
    GameFixture game;
    game.close_help();
    ASSERT_TRUE(game.hit_hazard());
    jr::SceneObject& confetti = game.find("Canvas/Confetti");
    ASSERT_TRUE(confetti.active_self()) << "the loss shows the holder, as before";
    // Through the card's fade-in and well past the burst's beat, none of it is drawn.
    for (int i = 0; i < 240; ++i) {
        ASSERT_TRUE(game.find("Canvas/Again").active_self());
        ASSERT_EQ(alpha(game, "Canvas/Confetti"), 0) << "frame " << i;
        game.frame();
    }
}

TEST(Moments, RunnerBurstsOnAHazard) {
    GameFixture game;
    game.close_help();
    ASSERT_TRUE(game.hit_hazard());
    jr::SceneObject& root = *game.all()._cur_LEVEL;
    int bits = 0;
    for (std::size_t i = 0; i < root.child_count(); ++i)
        bits += root.child(i)->name.rfind("RunnerBit", 0) == 0;
    EXPECT_GE(bits, 10);
}

TEST(Moments, ResultBandShowsItsScroll) {
    GameFixture game;
    jr::SceneObject& band = game.find("Canvas/Result/Card/Band");
    const jr::Vec2 speed = band.get<fx_Raw_Move>()->_v_speed;
    ASSERT_NE(speed.x, 0) << "it scrolls across";
    EXPECT_EQ(speed.y, 0);
    // Along the scroll its texture changes from clear to solid and back, so the scroll shows.
    jr::ImageRgba image;
    const jr::Result<void> read = jr::read_image(std::string(JETRUN_SOURCE_DIR "/assets/textures/") +
                                                     band.get<jr::RawImage>()->texture + ".png",
                                                 image);
    ASSERT_TRUE(read) << read.error();
    std::uint8_t lo = 255, hi = 0;
    for (int x = 0; x < image.width; ++x) {
        const std::uint8_t a = image.pixels[static_cast<std::size_t>(x) * 4 + 3];
        lo = std::min(lo, a);
        hi = std::max(hi, a);
    }
    EXPECT_LT(lo, 40);
    EXPECT_GT(hi, 215);
}

} // namespace
