#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "platform/audio/audio.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using jr::test::TempDir;

std::string le(std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
}

// A WAV of `count` samples of `value`.
std::string wav(std::int16_t value, std::uint32_t count) {
    std::string data;
    for (std::uint32_t i = 0; i < count; ++i) data += le(static_cast<std::uint16_t>(value), 2);
    const std::string body = "WAVE" + std::string("fmt ") + le(16, 4) + le(1, 2) + le(1, 2) +
                             le(jr::kSampleRate, 4) + le(jr::kSampleRate * 2, 4) + le(2, 2) + le(16, 2) +
                             "data" + le(count * 2, 4) + data;
    return "RIFF" + le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

TEST(Audio, LoadsEverySoundOfTheFolderAndNamesABrokenOne) {
    TempDir dir;
    jr::Audio audio;
    ASSERT_TRUE(audio.load(dir.path())) << "no sounds folder: no sounds";
    EXPECT_EQ(audio.count(), 0);

    dir.write("sounds/coin.wav", wav(100, 10));
    dir.write("sounds/bomb.wav", wav(-100, 10));
    dir.write("sounds/notes.txt", "not a sound");
    ASSERT_TRUE(audio.load(dir.path()));
    EXPECT_EQ(audio.count(), 2);
    EXPECT_EQ(audio.name(audio.find("coin")), "coin");
    EXPECT_EQ(audio.find("Coin"), -1);

    dir.write("sounds/gem.wav", "RIFF");
    jr::Result<void> r = audio.load(dir.path());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), (dir / "sounds/gem.wav").generic_string() + ": not a WAV file");
}

// Without a device nothing sounds, but the log shows every request, and a loop asked for twice once.
TEST(Audio, TheLogShowsWhatWouldPlay) {
    TempDir dir;
    dir.write("sounds/coin.wav", wav(100, 10));
    dir.write("sounds/rocket.wav", wav(100, 10));
    jr::Audio audio;
    ASSERT_TRUE(audio.load(dir.path()));
    jr::test::LogCapture log;
    audio.play(audio.find("coin"));
    audio.set_log(true);
    const int coin = audio.find("coin"), rocket = audio.find("rocket");
    audio.play(coin);
    audio.play(-1);
    audio.set_loop(rocket, true);
    audio.set_loop(rocket, true);
    EXPECT_TRUE(audio.looping(rocket));
    audio.set_loop(rocket, false);
    audio.set_loop(rocket, true);
    audio.stop_all();
    EXPECT_FALSE(audio.looping(rocket));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"sound coin", "sound rocket loop", "sound rocket stop",
                                                   "sound rocket loop", "sound stop"}));
}

// Runs `step` until `done` holds, for at most a few seconds of the device's own pace.
bool wait_for(const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string read_all(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool has_sound(const std::string& bytes, std::size_t from) {
    for (std::size_t i = from; i < bytes.size(); ++i)
        if (bytes[i] != 0) return true;
    return false;
}

// Through SDL's disk driver, which writes what the device would play into a file: a loop is heard
// until the device is paused, and a paused device is silent.
TEST(Audio, TheDeviceSoundsALoopAndIsSilentWhilePaused) {
    TempDir dir;
    dir.write("sounds/hum.wav", wav(1000, 2205));
    const std::filesystem::path out = dir / "out.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);
    jr::Audio audio;
    ASSERT_TRUE(audio.load(dir.path()));
    audio.set_loop(audio.find("hum"), true); // before the device: it starts with it
    if (jr::Result<void> r = audio.open_device(); !r) GTEST_SKIP() << "no disk audio driver: " << r.error();
    ASSERT_TRUE(wait_for([&] { return has_sound(read_all(out), 0); })) << "the loop was never heard";

    audio.set_paused(true);
    std::size_t paused_at = 0;
    // NOTE: what the device had already taken may still come out; from the next buffers on it is silent.
    ASSERT_TRUE(wait_for([&] {
        const std::string now = read_all(out);
        if (!paused_at) paused_at = now.size() + 8192;
        return now.size() > paused_at + 8192;
    }));
    EXPECT_FALSE(has_sound(read_all(out), paused_at)) << "sound while paused";
}

} // namespace
