#pragma once
// The speaker: the game's sounds (assets/sounds/*.wav), played through SDL's audio device by a small
// mixer. A session loads the sounds; only a windowed run opens the device, so headless runs play
// nothing. With set_log(true) every request is written to the game log ("sound coin", "sound rocket
// loop", "sound rocket stop", "sound stop"), with or without a device, for tests. While paused (the
// window hidden) the device is silent and the voices wait where they are.
//
//   jr::Audio audio;
//   if (Result<void> r = audio.load("assets"); !r) { ...r.error()... }
//   audio.open_device();                 // windowed runs only
//   audio.play(audio.find("coin"));
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/sound_clip.h"
#include "platform/scene/result.h"

namespace jr {

class Audio {
  public:
    Audio() = default;
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// Reads every <assets_dir>/sounds/<name>.wav (no folder: no sounds); the error names the file.
    Result<void> load(const std::filesystem::path& assets_dir);
    /// The sound called `name`, or -1.
    int find(std::string_view name) const;
    /// How many sounds there are; their ids run from 0.
    int count() const { return static_cast<int>(clips_.size()); }
    /// The name of sound `id`.
    const std::string& name(int id) const { return clips_[static_cast<std::size_t>(id)].name; }

    /// Opens the audio device; an Error when there is none (the game then plays silently).
    Result<void> open_device();
    /// Whether a device is open.
    bool has_device() const { return device_ != 0; }

    /// Plays sound `id` once at `gain` (1: as recorded); -1 does nothing.
    void play(int id, float gain = 1);
    /// Starts or stops sound `id` as a loop; asking again for what already holds does nothing.
    void set_loop(int id, bool on, float gain = 1);
    /// Whether sound `id` is looping.
    bool looping(int id) const;
    /// Silences every sound and loop.
    void stop_all();
    /// Silences the device without losing the voices' places (a hidden window).
    void set_paused(bool paused);
    bool paused() const { return paused_; }

    /// Writes each request to the game log.
    void set_log(bool on) { log_ = on; }

  private:
    static void fill(void* self, std::uint8_t* stream, int bytes);
    void lock();
    void unlock();

    std::vector<SoundClip> clips_;
    std::vector<bool> looping_; // by sound
    std::vector<float> loop_gain_;
    Mixer mixer_;
    std::uint32_t device_ = 0; // SDL's audio device id; 0: none
    bool log_ = false;
    bool paused_ = false;
};

} // namespace jr
