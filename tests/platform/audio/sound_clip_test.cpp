#include <gtest/gtest.h>

#include <string>

#include "platform/audio/sound_clip.h"
#include "support/temp_dir.h"

namespace {

std::string le(std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
}

struct Wav {
    std::uint16_t format = 1, channels = 1, bits = 16;
    std::uint32_t rate = jr::kSampleRate;
    std::string data = std::string("\x01\x00\xff\xff", 4); // samples 1 and -1
    bool data_first = false;

    std::string bytes() const {
        const std::string fmt = "fmt " + le(16, 4) + le(format, 2) + le(channels, 2) + le(rate, 4) +
                                le(rate * channels * bits / 8, 4) + le(channels * bits / 8, 2) + le(bits, 2);
        const std::string dat = "data" + le(static_cast<std::uint32_t>(data.size()), 4) + data;
        const std::string body = "WAVE" + (data_first ? dat + fmt : fmt + dat);
        return "RIFF" + le(static_cast<std::uint32_t>(body.size()), 4) + body;
    }
};

TEST(SoundClip, ReadsSixteenBitMonoSamples) {
    jr::Result<jr::SoundClip> c = jr::parse_wav("coin", Wav{}.bytes());
    ASSERT_TRUE(c) << c.error();
    EXPECT_EQ(c->name, "coin");
    EXPECT_EQ(c->samples, (std::vector<std::int16_t>{1, -1}));
}

TEST(SoundClip, AnyOtherFileIsRefusedSayingWhatItIs) {
    struct Case {
        std::string bytes;
        const char* message;
    };
    auto with = [](auto change) {
        Wav w;
        change(w);
        return w.bytes();
    };
    const std::string good = Wav{}.bytes();
    const Case cases[] = {
        {"", "not a WAV file"},
        {"RIFF\x04\0\0\0AVI ", "not a WAV file"},
        {with([](Wav& w) { w.format = 3; }), "expected PCM samples (format 1), got format 3"},
        {with([](Wav& w) { w.channels = 2; }), "expected one channel, got 2"},
        {with([](Wav& w) { w.bits = 8; }), "expected 16-bit samples, got 8"},
        {with([](Wav& w) { w.rate = 44100; }), "expected 22050 samples a second, got 44100"},
        {with([](Wav& w) { w.data.clear(); }), "no samples"},
        {with([](Wav& w) { w.data_first = true; }), "the data chunk comes before the format chunk"},
        {good.substr(0, good.size() - 2), "chunk \"data\" runs past the end of the file"},
        {good.substr(0, 12 + 24), "no data chunk"},
        {good.substr(0, 12), "no format chunk"},
    };
    for (const Case& c : cases) {
        jr::Result<jr::SoundClip> r = jr::parse_wav("x", c.bytes);
        ASSERT_FALSE(r) << c.message;
        EXPECT_EQ(r.error(), c.message);
    }
}

TEST(SoundClip, AFileThatCannotBeReadIsNamed) {
    jr::test::TempDir dir;
    jr::Result<jr::SoundClip> r = jr::read_wav(dir / "gone.wav");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), (dir / "gone.wav").generic_string() + ": cannot read the file");
    dir.write("odd.wav", "RIFF");
    r = jr::read_wav(dir / "odd.wav");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), (dir / "odd.wav").generic_string() + ": not a WAV file");
}

} // namespace
