#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace jr {

int Mixer::play(const SoundClip& clip, float gain, bool loop) {
    int pick = 0;
    std::size_t least_left = SIZE_MAX;
    for (int i = 0; i < kVoices; ++i) {
        const Voice& v = voices_[i];
        if (!v.clip) {
            pick = i;
            break;
        }
        // NOTE: a loop never ends, so it is the last to give up its voice.
        const std::size_t left = v.loop ? SIZE_MAX - 1 : v.clip->samples.size() - v.at;
        if (left < least_left) {
            least_left = left;
            pick = i;
        }
    }
    voices_[pick] = {&clip, 0,
                     static_cast<std::int32_t>(std::lround(std::clamp(gain, 0.0f, 4.0f) * 32768.0f)), loop};
    return pick;
}

void Mixer::stop(const SoundClip& clip) {
    for (Voice& v : voices_)
        if (v.clip == &clip) v.clip = nullptr;
}

void Mixer::stop_all() {
    for (Voice& v : voices_) v.clip = nullptr;
}

bool Mixer::playing(const SoundClip& clip) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.clip == &clip; });
}

void Mixer::mix(std::int16_t* out, int count) {
    for (int i = 0; i < count; ++i) {
        std::int32_t sum = 0;
        for (Voice& v : voices_) {
            if (!v.clip) continue;
            const auto& s = v.clip->samples;
            sum += (static_cast<std::int32_t>(s[v.at]) * v.gain) >> 15;
            if (++v.at == s.size()) {
                if (v.loop)
                    v.at = 0;
                else
                    v.clip = nullptr;
            }
        }
        out[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(sum, -32768, 32767));
    }
}

} // namespace jr
