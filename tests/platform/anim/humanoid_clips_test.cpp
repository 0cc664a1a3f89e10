#include <gtest/gtest.h>

#include "platform/anim/clip_library.h"

namespace {

// The character's clip set: the bones its template is built on and the states the game plays.
TEST(HumanoidClips, HaveTheBonesAndStatesTheGameUses) {
    const std::filesystem::path before = jr::ClipLibrary::assets_dir();
    jr::ClipLibrary::set_assets_dir(JETRUN_SOURCE_DIR "/assets");
    const jr::Result<const jr::ClipSet*> got = jr::ClipLibrary::get("humanoid");
    jr::ClipLibrary::set_assets_dir(before);
    ASSERT_TRUE(got) << got.error();
    const jr::ClipSet* set = got.value();
    EXPECT_EQ(set->bones(), (std::vector<std::string>{"Hips", "Spine", "Head", "ArmL", "ForearmL", "ArmR",
                                                      "ForearmR", "LegL", "ShinL", "LegR", "ShinR"}));
    const struct {
        const char* state;
        bool loop;
        bool runs; // moves the character forward under root motion
    } states[] = {
        {"Happy Idle", true, false},       {"RunFwdLoop", true, true}, {"Idle 02 (82_08)", true, false},
        {"Swing 01 (43_03)", true, false}, {"Jump", false, false},     {"Joyful Jump", true, false},
    };
    for (const auto& s : states) {
        SCOPED_TRACE(s.state);
        const int i = set->find(s.state);
        ASSERT_GE(i, 0);
        const jr::Clip& c = set->clips()[static_cast<std::size_t>(i)];
        EXPECT_EQ(c.loop, s.loop);
        if (s.runs) {
            EXPECT_GT(c.root_speed, 3);
        } else {
            EXPECT_EQ(c.root_speed, 0);
        }
    }
}

TEST(HumanoidClips, ChestOpens) {
    jr::ClipLibrary::set_assets_dir(JETRUN_SOURCE_DIR "/assets");
    const jr::Result<const jr::ClipSet*> got = jr::ClipLibrary::get("chest");
    jr::ClipLibrary::set_assets_dir("assets");
    ASSERT_TRUE(got) << got.error();
    const jr::ClipSet* set = got.value();
    EXPECT_GE(set->find("Open"), 0);
}

} // namespace
