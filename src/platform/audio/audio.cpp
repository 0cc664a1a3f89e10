#include "platform/audio/audio.h"

#include <SDL.h>

#include <algorithm>

#include "platform/scene/log.h"

namespace jr {
namespace {
constexpr int kDeviceSamples = 512; // about 23 ms a callback
} // namespace

Audio::~Audio() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Result<void> Audio::load(const std::filesystem::path& assets_dir) {
    const std::filesystem::path folder = assets_dir / "sounds";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return {};
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().extension() == ".wav") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<SoundClip> clips;
    for (const auto& f : files) {
        Result<SoundClip> clip = read_wav(f);
        if (!clip) return Error{clip.error()};
        clips.push_back(std::move(clip.value()));
    }
    // NOTE: the mixer's voices point into clips_: it changes only while nothing plays.
    lock();
    mixer_.stop_all();
    clips_ = std::move(clips);
    looping_.assign(clips_.size(), false);
    loop_gain_.assign(clips_.size(), 1.0f);
    unlock();
    return {};
}

int Audio::find(std::string_view name) const {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return static_cast<int>(i);
    return -1;
}

Result<void> Audio::open_device() {
    if (device_) return {};
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Error{SDL_GetError()};
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kDeviceSamples;
    want.callback = &Audio::fill;
    want.userdata = this;
    // NOTE: no changes allowed: SDL converts to whatever the hardware takes, so the mixer always
    // writes its own format.
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        Error error{SDL_GetError()};
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return error;
    }
    // The loops asked for before there was a device.
    lock();
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (looping_[i]) mixer_.play(clips_[i], loop_gain_[i], true);
    unlock();
    SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
    return {};
}

void Audio::fill(void* self, std::uint8_t* stream, int bytes) {
    static_cast<Audio*>(self)->mixer_.mix(reinterpret_cast<std::int16_t*>(stream), bytes / 2);
}

void Audio::lock() {
    if (device_) SDL_LockAudioDevice(device_);
}

void Audio::unlock() {
    if (device_) SDL_UnlockAudioDevice(device_);
}

void Audio::play(int id, float gain) {
    if (id < 0 || static_cast<std::size_t>(id) >= clips_.size()) return;
    if (log_) log("sound " + clips_[id].name);
    if (!device_) return;
    lock();
    mixer_.play(clips_[id], gain, false);
    unlock();
}

void Audio::set_loop(int id, bool on, float gain) {
    if (id < 0 || static_cast<std::size_t>(id) >= clips_.size() || looping_[id] == on) return;
    looping_[id] = on;
    loop_gain_[id] = gain;
    if (log_) log("sound " + clips_[id].name + (on ? " loop" : " stop"));
    if (!device_) return;
    lock();
    if (on)
        mixer_.play(clips_[id], gain, true);
    else
        mixer_.stop(clips_[id]);
    unlock();
}

bool Audio::looping(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < looping_.size() && looping_[id];
}

void Audio::stop_all() {
    if (log_) log("sound stop");
    std::fill(looping_.begin(), looping_.end(), false);
    lock();
    mixer_.stop_all();
    unlock();
}

void Audio::set_paused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

} // namespace jr
