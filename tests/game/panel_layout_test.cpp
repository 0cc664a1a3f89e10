// How the panels lay out on the real game scene: what a card holds sits on the card, clear of its
// rounded edge, and no two controls touch, so a finger meant for one never lands on its neighbour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/rect.h"
#include "support/game_fixture.h"

namespace {

using game_test::GameFixture;

// Pixels on the fixture's 540 × 960 screen (half the layout's reference units).
constexpr float kInsideCard = 8;
constexpr float kBetweenControls = 8;

std::string where(const jr::Rect& r) {
    return "[" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + "] - [" +
           std::to_string(r.max.x) + ", " + std::to_string(r.max.y) + "]";
}

struct Panel {
    std::string card;
    std::vector<std::string> on_card;  // labels and controls drawn over the card
    std::vector<std::string> controls; // of those and beside them, what takes a press
};

void expect_laid_out(const GameFixture& game, const Panel& panel) {
    const jr::Rect card = game.rect_on(panel.card);
    for (const std::string& path : panel.on_card) {
        const jr::Rect r = game.rect_on(path);
        EXPECT_TRUE(r.min.x >= card.min.x + kInsideCard && r.max.x <= card.max.x - kInsideCard &&
                    r.min.y >= card.min.y + kInsideCard && r.max.y <= card.max.y - kInsideCard)
            << path << " " << where(r) << " is not well inside " << panel.card << " " << where(card);
    }
    for (std::size_t i = 0; i < panel.controls.size(); ++i)
        for (std::size_t j = i + 1; j < panel.controls.size(); ++j) {
            const jr::Rect a = game.rect_on(panel.controls[i]);
            const jr::Rect b = game.rect_on(panel.controls[j]);
            const bool apart = a.max.x + kBetweenControls <= b.min.x ||
                               b.max.x + kBetweenControls <= a.min.x ||
                               a.max.y + kBetweenControls <= b.min.y || b.max.y + kBetweenControls <= a.min.y;
            EXPECT_TRUE(apart) << panel.controls[i] << " " << where(a) << " and " << panel.controls[j] << " "
                               << where(b);
        }
}

std::vector<std::string> level_panel_controls() {
    std::vector<std::string> c = {"Canvas/Select/Field", "Canvas/Select/Reset", "Canvas/Select/Close"};
    for (int n = 1; n <= 12; ++n) c.push_back("Canvas/Select/L" + std::to_string(n));
    return c;
}

TEST(PanelLayout, TheLevelPanelAndItsConfirmationHoldTheirControlsApartOnTheirCards) {
    GameFixture game;
    game.tap_on("Canvas/MenuButton");
    ASSERT_TRUE(game.find("Canvas/Select").active_self());
    Panel select{"Canvas/Select/Card", level_panel_controls(), level_panel_controls()};
    select.on_card.push_back("Canvas/Select/Title");
    expect_laid_out(game, select);

    game.tap_on("Canvas/Select/Reset");
    ASSERT_TRUE(game.find("Canvas/Select/Confirm").active_self());
    const std::vector<std::string> answers = {"Canvas/Select/Confirm/Yes", "Canvas/Select/Confirm/No"};
    Panel confirm{"Canvas/Select/Confirm/Card", answers, answers};
    confirm.on_card.push_back("Canvas/Select/Confirm/Card/Title");
    confirm.on_card.push_back("Canvas/Select/Confirm/Card/Sub");
    expect_laid_out(game, confirm);

    // The notice that progress was erased takes its place among the rest.
    game.tap_on("Canvas/Select/Confirm/Yes");
    ASSERT_TRUE(game.find("Canvas/Select/Notice").active_self());
    select.controls.push_back("Canvas/Select/Notice");
    expect_laid_out(game, select);
}

TEST(PanelLayout, TheResultAndDefeatCardsHoldTheirTextsAndLeaveTheirButtonsFree) {
    {
        GameFixture game;
        game.close_help();
        ASSERT_TRUE(game.reach_landing_wait());
        game.land(20);
        jr::SceneObject& result = game.find("Canvas/Result");
        ASSERT_TRUE(game.run_until([&] { return result.active_self(); }, 300));
        expect_laid_out(game, {"Canvas/Result/Card",
                               {"Canvas/Result/Card/Band", "Canvas/Result/LevelText", "Canvas/Result/Bonus",
                                "Canvas/Result/Tally"},
                               {"Canvas/Result/Card", "Canvas/Result/Next"}});
    }
    {
        GameFixture game;
        game.close_help();
        ASSERT_TRUE(game.hit_hazard());
        expect_laid_out(game, {"Canvas/Again/Card",
                               {"Canvas/Again/Card/Title", "Canvas/Again/Card/Sub"},
                               {"Canvas/Again/Card", "Canvas/Again/Retry"}});
    }
}

} // namespace
