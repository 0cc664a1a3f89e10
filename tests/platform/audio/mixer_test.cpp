#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/mixer.h"

namespace {

jr::SoundClip clip(std::vector<std::int16_t> samples) {
    return {"c", std::move(samples)};
}

std::vector<std::int16_t> mixed(jr::Mixer& m, int count) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(count), 1234);
    m.mix(out.data(), count);
    return out;
}

TEST(Mixer, SumsTheVoicesAtTheirGainsAndClipsTheSum) {
    jr::Mixer m;
    EXPECT_EQ(mixed(m, 3), (std::vector<std::int16_t>{0, 0, 0})) << "silence when nothing plays";
    const jr::SoundClip a = clip({1000, -1000, 30000, 20000});
    const jr::SoundClip b = clip({1000, 1000, 30000, -30000});
    m.play(a, 1, false);
    m.play(b, 0.5f, false);
    // 30000 + 15000 is beyond 16 bits; so is -30000 * 0.5 + 20000 not (5000).
    EXPECT_EQ(mixed(m, 5), (std::vector<std::int16_t>{1500, -500, 32767, 5000, 0}));
    EXPECT_FALSE(m.playing(a)) << "a clip played once frees its voice at its end";
}

TEST(Mixer, ALoopWrapsUntilStopped) {
    jr::Mixer m;
    const jr::SoundClip a = clip({1, 2, 3});
    m.play(a, 1, true);
    EXPECT_EQ(mixed(m, 7), (std::vector<std::int16_t>{1, 2, 3, 1, 2, 3, 1}));
    m.stop(a);
    EXPECT_FALSE(m.playing(a));
    EXPECT_EQ(mixed(m, 2), (std::vector<std::int16_t>{0, 0}));
}

// With every voice busy a new sound takes the voice nearest its end, never a loop's.
TEST(Mixer, AFullMixerGivesANewSoundTheVoiceNearestItsEnd) {
    jr::Mixer m;
    const jr::SoundClip music = clip(std::vector<std::int16_t>(4, 1));
    const jr::SoundClip long_one = clip(std::vector<std::int16_t>(100, 1));
    const jr::SoundClip short_one = clip(std::vector<std::int16_t>(10, 1));
    const jr::SoundClip fresh = clip(std::vector<std::int16_t>(10, 2));
    m.play(music, 1, true);
    for (int i = 1; i < jr::Mixer::kVoices - 1; ++i) m.play(long_one, 1, false);
    m.play(short_one, 1, false);
    mixed(m, 3);
    m.play(fresh, 1, false);
    EXPECT_TRUE(m.playing(music));
    EXPECT_TRUE(m.playing(fresh));
    EXPECT_FALSE(m.playing(short_one));
    m.stop_all();
    EXPECT_FALSE(m.playing(music) || m.playing(long_one) || m.playing(fresh));
}

} // namespace
