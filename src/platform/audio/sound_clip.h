#pragma once
// A sound as the mixer plays it: 16-bit mono samples at kSampleRate, read from a WAV file.
//
//   Result<SoundClip> coin = read_wav("assets/sounds/coin.wav");
//   if (!coin) { ...coin.error()... }
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/result.h"

namespace jr {

/// Samples a second of every sound and of the mixer's output.
inline constexpr int kSampleRate = 22050;

struct SoundClip {
    std::string name; ///< the file name without ".wav"
    std::vector<std::int16_t> samples;
};

/// Reads a RIFF WAV of 16-bit mono PCM at kSampleRate; any other file gets a message that says what
/// it is instead ("expected 16-bit samples, got 8").
Result<SoundClip> parse_wav(std::string_view name, std::string_view bytes);
/// Reads the file and parses it; the message starts with the path.
Result<SoundClip> read_wav(const std::filesystem::path& path);

} // namespace jr
