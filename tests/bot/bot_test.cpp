// The built-in player on the real game scene, through levels that once beat it.
#include <gtest/gtest.h>

#include <string>

#include "game/ALL.h"
#include "support/game_fixture.h"

namespace {

using game_test::GameFixture;

struct BotLevel {
    int number; // the stored level counter the run starts from
    const char* what;
    int played_before = 0; // levels the bot plays first, in the same run, before the one that counts
};

std::string prefs_at(int number) {
    const std::string n = std::to_string(number);
    return R"({"int": {"_lvl_N": )" + n + R"(, "_lvl_Real": )" + n + R"(}, "float": {}})";
}

class BotWins : public ::testing::TestWithParam<BotLevel> {};

TEST_P(BotWins, PlaysTheLevelToAWin) {
    const BotLevel& level = GetParam();
    GameFixture game(prefs_at(level.number));
    game.use_bot();
    const std::size_t from = game.lines().size();
    std::string report;
    const bool ended = game.run_until(
        [&] {
            int ends = 0;
            for (const std::string& line : game.lines_from(from))
                if (line.rfind("json Complete", 0) == 0 && ++ends > level.played_before) report = line;
            return !report.empty();
        },
        6000 * (level.played_before + 1));
    ASSERT_TRUE(ended) << level.what << ": the level never ended";
    EXPECT_NE(report.find(R"("result":"win")"), std::string::npos) << level.what << "\n" << report;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BotWins,
    ::testing::Values(
        // One open lane between posts 1.2 apart: the 0.9-wide front trigger fits only near its centre.
        BotLevel{7, "a barrier with one gap"},
        // The open lane is the far one while the character flies above the posts.
        BotLevel{9, "a barrier crossed from three lanes away"},
        // A hazard on a low board beside the lane the bot slides past.
        BotLevel{11, "a hazard beside the way across"},
        // A random level: a hazard on a high board over the gap's lane, met in flight.
        BotLevel{12, "a hazard overhead in the only open lane"},
        // Template 6: the runner once stood wedged on a board at z = 74.31 whatever the finger did,
        // for ever: the ground probe took a volume that is not solid for ground. With the levels and
        // the bot as they are now, it is won with that fix taken out too; the probe itself is held by
        // PlayerStates.TriggerVolumesAreNotGroundTheCharacterFallsThroughThemToTheSolid.
        BotLevel{1157, "the runner held in the air against a board"},
        // Template 9: lost at every try, so a tool run played it for ever.
        BotLevel{159, "a level lost every time"},
        // Template 5, reached from level 24: the bot's finger starts each level where the last one left
        // it, so the runner takes another path than from a fresh start. Out of fuel high over a hazard
        // it steered across the hazard's lane and came down onto it, at every try.
        BotLevel{23, "a crossing without fuel over a hazard", 4}),
    [](const ::testing::TestParamInfo<BotLevel>& info) {
        const int number = info.param.number + 1 + info.param.played_before;
        return "Level" + std::to_string(number) +
               (info.param.played_before > 0 ? "After" + std::to_string(info.param.played_before) : "");
    });

} // namespace
