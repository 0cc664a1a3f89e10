#pragma once
// The mixer behind the speaker: a fixed set of voices, each playing one clip once or in a loop at
// its own gain, summed into 16-bit mono. Nothing in it allocates: play() takes a free voice (or the
// one nearest its end when all are busy) and mix() writes into the caller's buffer. It knows no
// device and no threads; jr::Audio calls it under the audio device's lock.
//
//   Mixer m;
//   m.play(coin, 0.8f, false);
//   m.mix(buffer, 512);
#include <array>
#include <cstdint>

#include "platform/audio/sound_clip.h"

namespace jr {

class Mixer {
  public:
    /// Voices that can sound at once.
    static constexpr int kVoices = 16;

    /// Starts `clip` (which must outlive its voice) at `gain` (1 is full scale); a looping clip plays
    /// until stop(). Returns the voice.
    int play(const SoundClip& clip, float gain, bool loop);
    /// Silences every voice playing `clip`.
    void stop(const SoundClip& clip);
    /// Silences everything.
    void stop_all();
    /// Whether some voice is playing `clip`.
    bool playing(const SoundClip& clip) const;
    /// Writes the next `count` samples: the voices summed, clipped to 16 bits; silence when none plays.
    void mix(std::int16_t* out, int count);

  private:
    struct Voice {
        const SoundClip* clip = nullptr; // null: free
        std::size_t at = 0;              // next sample
        std::int32_t gain = 0;           // 1 << 15 is full scale
        bool loop = false;
    };
    std::array<Voice, kVoices> voices_{};
};

} // namespace jr
