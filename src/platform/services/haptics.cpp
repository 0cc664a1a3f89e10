#include "platform/services/haptics.h"

#include <algorithm>
#include <string>

#include "platform/scene/log.h"

#ifdef __ANDROID__
#include <SDL.h>

#include <cstring>
#elif defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace jr {
namespace {

// The vibrator, one small set of calls per platform. play() with ms < 0 lasts until stop().
#ifdef __ANDROID__

void* open_vibrator() {
    // SDL counts subsystem starts, so a successful one needs a matching quit: in close_vibrator()
    // when a device was opened, or below when none was.
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        warn(std::string("haptics: ") + SDL_GetError());
        return nullptr;
    }
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        const char* name = SDL_HapticName(i);
        if (!name || std::strcmp(name, "VIBRATOR_SERVICE") != 0) continue;
        SDL_Haptic* h = SDL_HapticOpen(i);
        // Rumble must be initialised before it can be played; a device that opens but cannot
        // rumble is closed and the search goes on.
        if (h && SDL_HapticRumbleInit(h) == 0) return h;
        if (h) SDL_HapticClose(h);
    }
    warn("haptics: the vibrator cannot be opened");
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}

void close_vibrator(void* device) {
    SDL_HapticClose(static_cast<SDL_Haptic*>(device));
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

// Finite lengths are capped one below SDL_HAPTIC_INFINITY, so a very long one is not taken for an
// endless one.
void play(void* device, std::int64_t ms) {
    // NOTE: SDL hands the vibrator a one-shot effect of that length; strength 1 is its full amplitude.
    const Uint32 len = ms < 0 ? SDL_HAPTIC_INFINITY
                              : static_cast<Uint32>(std::min<std::int64_t>(ms, SDL_HAPTIC_INFINITY - 1));
    SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(device), 1.0f, len);
}

void stop(void* device) {
    SDL_HapticRumbleStop(static_cast<SDL_Haptic*>(device));
}

#elif defined(__EMSCRIPTEN__)

// The browser's vibrator (navigator.vibrate), where it has one: phones mostly, few desktops.
EM_JS(int, browser_can_vibrate, (), { return typeof navigator.vibrate == "function" ? 1 : 0; });
EM_JS(void, browser_vibrate, (double ms), {
    try {
        navigator.vibrate(ms);
    } catch (e) {
    }
});

// NOTE: the browser's vibrator has no handle; any non-null value says there is one.
void* open_vibrator() {
    static int browser_vibrator;
    return browser_can_vibrate() ? &browser_vibrator : nullptr;
}
void close_vibrator(void*) {}
// NOTE: the browser cannot vibrate without end: "until stop()" is as long as it allows a pulse.
void play(void*, std::int64_t ms) {
    browser_vibrate(ms < 0 ? 10000.0 : static_cast<double>(ms));
}
void stop(void*) {
    browser_vibrate(0);
}

#else

void* open_vibrator() {
    return nullptr;
}
void close_vibrator(void*) {}
void play(void*, std::int64_t) {}
void stop(void*) {}

#endif

} // namespace

Haptics::~Haptics() {
    if (device_) close_vibrator(device_);
}

void Haptics::initialize() {
    if (initialized_) return;
    // Set before opening, so a failed open is not retried and requests are still recorded.
    initialized_ = true;
    device_ = open_vibrator();
}

void Haptics::vibrate(std::int64_t ms) {
    if (!initialized_) return;
    record({HapticRequest::Kind::Once, ms, {}, -1});
    // The check on ms matters because play() takes a negative length as endless.
    if (device_ && ms > 0) play(device_, ms);
}

void Haptics::vibrate_pattern(const std::vector<std::int64_t>& pattern, int repeat_index) {
    if (!initialized_) return;
    record({HapticRequest::Kind::Pattern, 0, pattern, repeat_index});
    // NOTE: SDL's rumble has no waveform: a pattern plays as one pulse as long as its on-times
    // together, and a repeating one as a pulse that lasts until cancel().
    std::int64_t on = 0;
    // On-times sit at the odd indexes: {0, 100, 50, 200} gives 100 + 200 = 300 ms. Negative
    // entries count as 0.
    for (std::size_t i = 1; i < pattern.size(); i += 2) on += std::max<std::int64_t>(pattern[i], 0);
    // An index past the end of the pattern counts as no repeat; the sign is tested first because
    // the cast would turn -1 into a huge number.
    const bool repeats = repeat_index >= 0 && static_cast<std::size_t>(repeat_index) < pattern.size();
    if (device_ && on > 0) play(device_, repeats ? -1 : on);
}

void Haptics::vibrate_default() {
    if (!initialized_) return;
    record({HapticRequest::Kind::Default, 0, {}, -1});
    if (device_) play(device_, kDefaultMs);
}

void Haptics::cancel() {
    if (!initialized_) return;
    record({HapticRequest::Kind::Cancel, 0, {}, -1});
    if (device_) stop(device_);
}

void Haptics::record(HapticRequest r) {
    if (log_) {
        std::string line = "haptic ";
        switch (r.kind) {
        case HapticRequest::Kind::Once:
            line += num(static_cast<long long>(r.ms)) + " ms";
            break;
        case HapticRequest::Kind::Pattern:
            line += "pattern";
            for (std::int64_t v : r.pattern) line += " " + num(static_cast<long long>(v));
            line += " repeat " + num(r.repeat_index);
            break;
        case HapticRequest::Kind::Default:
            line += "default";
            break;
        case HapticRequest::Kind::Cancel:
            line += "cancel";
            break;
        }
        log(line);
    }
    // Making room before the push keeps the record at kMaxRecorded entries or fewer.
    if (requests_.size() == kMaxRecorded) requests_.erase(requests_.begin());
    requests_.push_back(std::move(r));
}

} // namespace jr
