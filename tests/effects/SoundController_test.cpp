// The game's sounds on the real game scene: which moment plays which sound, and the sound switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "effects/SoundController.h"
#include "game/ALL.h"
#include "platform/audio/audio.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/label.h"
#include "support/game_fixture.h"

namespace {

using game_test::GameFixture;

jr::Audio& audio_of(GameFixture& game) {
    return *game.scene().service<jr::Audio>();
}

std::vector<std::string> sounds(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.rfind("sound ", 0) == 0) out.push_back(l.substr(6));
    return out;
}

bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(GameSounds, EachMomentOfAPlayedLevelHasItsSound) {
    GameFixture game;
    jr::Audio& audio = audio_of(game);
    EXPECT_TRUE(audio.looping(audio.find("music"))) << "the music plays from the start";
    audio.set_log(true);
    game.use_bot();
    const std::size_t from = game.lines().size();
    // The first two levels, which the bot wins: it flies, lands, takes every kind of pick-up and
    // breaks boards from below, and each finale throws it onto the ladder.
    ASSERT_TRUE(game.run_until([&] { return ALL::levels_ended >= 2; }, 6000));
    const std::vector<std::string> heard = sounds(game.lines_from(from));
    for (const char* s :
         {"coin", "gem", "fuel", "land", "board", "rocket loop", "rocket stop", "throw", "ladder", "win"})
        EXPECT_TRUE(has(heard, s)) << "no \"" << s << "\"";
    // The roar starts and stops with the flame, never twice in a row.
    std::string last_rocket = "rocket stop";
    for (const std::string& s : heard)
        if (s.rfind("rocket ", 0) == 0) {
            EXPECT_NE(s, last_rocket);
            last_rocket = s;
        }
}

TEST(GameSounds, AHazardThenTheDefeat) {
    GameFixture game;
    audio_of(game).set_log(true);
    game.close_help();
    const std::size_t from = game.lines().size();
    ASSERT_TRUE(game.hit_hazard());
    const std::vector<std::string> heard = sounds(game.lines_from(from));
    const auto hazard = std::find(heard.begin(), heard.end(), "hazard");
    ASSERT_NE(hazard, heard.end());
    EXPECT_NE(std::find(hazard, heard.end(), "lose"), heard.end()) << "the defeat sounds after the hit";
}

TEST(GameSounds, AHighLandingOpensTheChestWithItsSound) {
    GameFixture game;
    audio_of(game).set_log(true);
    game.close_help();
    ASSERT_TRUE(game.reach_landing_wait());
    const std::size_t from = game.lines().size();
    game.land(60);
    game.frame(2);
    EXPECT_TRUE(has(sounds(game.lines_from(from)), "chest"));
}

TEST(GameSounds, ABombGoesOffWithABang) {
    // The third level has bombs on the track.
    GameFixture game(R"({"int": {"_lvl_N": 2, "_lvl_Real": 2}, "float": {}})");
    audio_of(game).set_log(true);
    jr::SceneObject* bomb = nullptr;
    std::vector<jr::SceneObject*> todo{game.all()._cur_LEVEL.get()};
    while (!todo.empty() && !bomb) {
        jr::SceneObject* o = todo.back();
        todo.pop_back();
        if (o->name == "box_Boom") bomb = o;
        for (std::size_t i = 0; i < o->child_count(); ++i) todo.push_back(o->child(i));
    }
    ASSERT_NE(bomb, nullptr);
    const std::size_t from = game.lines().size();
    game.scene().destroy(*bomb);
    game.frame(1);
    EXPECT_TRUE(has(sounds(game.lines_from(from)), "bomb"));
}

// On by default; off silences everything at once, music included, and nothing plays until it is on
// again; the choice outlives a relaunch; a tap on the switch leaves the help panel open.
TEST(SoundSwitch, OffSilencesEverythingAndTheChoiceIsKept) {
    GameFixture game;
    jr::Audio& audio = audio_of(game);
    const int music = audio.find("music");
    const jr::Label& text = *game.find("Canvas/SndSwitch/Text").get<jr::Label>();
    EXPECT_EQ(text.text(), "SND ON");
    audio.set_log(true);

    std::size_t from = game.lines().size();
    game.tap_on("Canvas/SndSwitch");
    EXPECT_EQ(text.text(), "SND OFF");
    EXPECT_EQ(game.prefs().get_int(SoundController::kPrefKey, 1), 0);
    EXPECT_FALSE(audio.looping(music));
    EXPECT_EQ(sounds(game.lines_from(from)), (std::vector<std::string>{"stop"}));
    EXPECT_TRUE(game.find("Canvas/Help").active_self()) << "the tap went to the switch alone";

    game.use_bot();
    from = game.lines().size();
    game.frame(900);
    EXPECT_TRUE(sounds(game.lines_from(from)).empty()) << "a sound while switched off";

    game.relaunch();
    jr::Audio& again = audio_of(game);
    again.set_log(true);
    EXPECT_FALSE(again.looping(music)) << "no music after a relaunch with sound off";
    EXPECT_EQ(game.find("Canvas/SndSwitch/Text").get<jr::Label>()->text(), "SND OFF");
    from = game.lines().size();
    SoundController::_->fn_Switch();
    EXPECT_EQ(sounds(game.lines_from(from)), (std::vector<std::string>{"music loop"}));
    EXPECT_EQ(game.prefs().get_int(SoundController::kPrefKey, 0), 1);
}

} // namespace
