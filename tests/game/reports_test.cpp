// The level-start and level-end reports on the real game scene: analytics events, app events,
// and the social-network client's hide handler.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ALL.h"
#include "platform/scene/scene.h"
#include "platform/services/social.h"
#include "support/game_fixture.h"

namespace {

using game_test::GameFixture;

// Reads a text holding one JSON value per line and skips blank lines. A malformed line makes parse
// throw, which fails the test that called this.
std::vector<nlohmann::json> json_lines(const std::string& text) {
    std::vector<nlohmann::json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

// The payloads the game logged, each after its "json Start" or "json Complete".
std::vector<std::string> logged_payloads(GameFixture& game) {
    // Collects start and end payloads in the order they were logged. Neither prefix begins with
    // the other, so a line is taken at most once.
    std::vector<std::string> out;
    for (const std::string& l : game.lines())
        for (const std::string prefix : {"json Start", "json Complete"})
            if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
    return out;
}

// Builds the expected text for level 1. Without a result it is the start payload; with "lose" or
// "win" it gains the result, time and progress fields that the end payload carries after the
// common ones.
std::string payload(int count, const char* result = nullptr) {
    std::string s = R"({"level_number":1,"level_name":"1_level","level_count":)" + std::to_string(count) +
                    R"(,"level_diff":"normal","level_loop":1,"level_random":0,"level_type":"normal",)"
                    R"("game_mode":"classic")";
    if (result) s += R"(,"result":")" + std::string(result) + R"(","time":0,"progress":100)";
    return s + "}";
}

TEST(FlowReports, LevelCountCountsEveryAttemptSinceLaunch) {
    GameFixture game;
    // Two defeats with a retry and then a win make three attempts at the same level. level_count
    // therefore goes 1, 2, 3 while level_number and level_loop stay at 1.
    for (int attempt = 0; attempt < 2; ++attempt) {
        game.close_help();
        ASSERT_TRUE(game.hit_hazard());
        game.tap_on("Canvas/Again/Retry");
        ASSERT_TRUE(game.next_level());
    }
    game.close_help();
    ASSERT_TRUE(game.reach_landing_wait());
    game.land(10);

    const std::vector<std::string> want = {payload(1),         payload(1, "lose"), payload(2),
                                           payload(2, "lose"), payload(3),         payload(3, "win")};
    EXPECT_EQ(logged_payloads(game), want);

    // The analytics service got the same texts under its event names, each sent at once.
    const std::vector<nlohmann::json> events = json_lines(game.data_file("analytics.jsonl"));
    // Stops here on a wrong count, so that the loop below cannot index past the end of either
    // list.
    ASSERT_EQ(events.size(), want.size());
    // Starts and ends alternate, which puts starts at even indices and ends at odd ones.
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i]["event"], i % 2 == 0 ? "level_start" : "level_finish") << i;
        // Both sides are parsed, so the order of the keys plays no part here; the exact text is
        // already covered by the comparison with the log.
        EXPECT_EQ(events[i]["payload"], nlohmann::json::parse(want[i])) << i;
    }

    // The app events: the activation, then one start and one end per attempt, all for level 1.
    const std::vector<nlohmann::json> app = json_lines(game.data_file("app_events.jsonl"));
    // One activation plus three starts and three ends makes seven events. The activation at index
    // 0 shifts the rest, so in the loop below starts have odd indices.
    ASSERT_EQ(app.size(), 1 + want.size());
    EXPECT_EQ(app[0]["name"], "activate_app");
    for (std::size_t i = 1; i < app.size(); ++i) {
        EXPECT_EQ(app[i]["name"], i % 2 == 1 ? "Level_Start" : "Level_Complete") << i;
        EXPECT_EQ(app[i]["value"], 0) << i;
        EXPECT_EQ(app[i]["parameters"], nlohmann::json({{"levelNumber", "1"}})) << i;
    }
    const std::vector<std::string> log_lines = game.lines();
    std::vector<std::string> social_lines;
    for (const std::string& l : log_lines)
        if (l == "Start!" || l == "Finish!") social_lines.push_back(l);
    // An end has to follow each start before the next attempt begins, and a repeated "Finish!"
    // would show as an extra entry.
    EXPECT_EQ(social_lines,
              (std::vector<std::string>{"Start!", "Finish!", "Start!", "Finish!", "Start!", "Finish!"}));
}

TEST(FlowReports, LevelBeyondTheTemplatesIsReportedAsRandom) {
    GameFixture game(R"({"int": {"_lvl_N": 20, "_lvl_Real": 3}})");
    // The template is drawn, so the expected payload is put together from the value the game
    // chose. It is read before the defeat, while this level is still the current one.
    const int real = game.all()._lvl_Real;
    // Two numbers are in play for stored level 20: level_number comes from the template (real +
    // 1), while level_name and level_loop come from the level count (20 + 1 = 21). level_random
    // turns to 1.
    const std::string base =
        R"({"level_number":)" + std::to_string(real + 1) +
        R"(,"level_name":"21_level","level_count":1,"level_diff":"normal","level_loop":21,)"
        R"("level_random":1,"level_type":"normal","game_mode":"classic")";
    // There is no close_help first, because the help panel shows only up to the third level.
    ASSERT_TRUE(game.hit_hazard());
    EXPECT_EQ(logged_payloads(game),
              (std::vector<std::string>{base + "}", base + R"(,"result":"lose","time":0,"progress":100})"}));
    const std::vector<nlohmann::json> app = json_lines(game.data_file("app_events.jsonl"));
    ASSERT_EQ(app.size(), 3u);
    // The app events carry the level count, 21, and not the drawn template's number. The value is
    // a string.
    EXPECT_EQ(app[1]["parameters"]["levelNumber"], "21");
    EXPECT_EQ(app[2]["parameters"]["levelNumber"], "21");
}

// Level index 4 is reported as 5 at the start and again at the win, so the end report must not
// already carry the number of the level that follows.
TEST(FlowReports, WinningReportsTheWonLevelsNumber) {
    GameFixture game(R"({"int": {"_lvl_N": 4, "_lvl_Real": 4}})");
    ASSERT_TRUE(game.reach_landing_wait());
    game.land(10);
    const std::string base =
        R"({"level_number":5,"level_name":"5_level","level_count":1,"level_diff":"normal","level_loop":5,)"
        R"("level_random":0,"level_type":"normal","game_mode":"classic")";
    EXPECT_EQ(logged_payloads(game),
              (std::vector<std::string>{base + "}", base + R"(,"result":"win","time":0,"progress":100})"}));
    const std::vector<nlohmann::json> app = json_lines(game.data_file("app_events.jsonl"));
    ASSERT_EQ(app.size(), 3u);
    EXPECT_EQ(app[2]["name"], "Level_Complete");
    EXPECT_EQ(app[2]["parameters"]["levelNumber"], "5");
}

// Hiding sets the time scale to 0, and showing the game again brings it back to 1.
TEST(FlowReports, HidingTheGameStopsTime) {
    GameFixture game;
    game.social().notify_visibility(false);
    EXPECT_EQ(game.scene().time().time_scale(), 0);
    game.social().notify_visibility(true);
    EXPECT_EQ(game.scene().time().time_scale(), 1);
}

} // namespace
