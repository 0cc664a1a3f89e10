#pragma once
// The haptics package. On desktop nothing vibrates: every request is recorded (requests(), for
// tests) and, with set_log(true), written to the game log as "haptic 700 ms". On Android the
// phone's vibrator is driven through SDL's haptic device "VIBRATOR_SERVICE" (the app needs the
// android.permission.VIBRATE permission); in a browser through navigator.vibrate, where it has
// one. Requests before initialize() are ignored, as the device is not open yet.
//
//   jr::Haptics haptics;
//   scene.set_service(&haptics);
//   haptics.initialize();
//   haptics.vibrate(25);
#include <cstdint>
#include <vector>

namespace jr {

/// One vibration request, as recorded.
struct HapticRequest {
    enum class Kind { Once, Pattern, Default, Cancel };
    Kind kind = Kind::Once;
    std::int64_t ms = 0;               // Once: its length
    std::vector<std::int64_t> pattern; // Pattern: off, on, off, on... times in ms
    int repeat_index = -1;             // Pattern: where a repeat restarts; -1 plays it once
    bool operator==(const HapticRequest&) const = default;
};

/// Vibration requests: recorded on desktop, played by the vibrator on Android.
class Haptics {
  public:
    /// Length of the platform's default vibration on Android, ms.
    static constexpr std::int64_t kDefaultMs = 400;
    /// How many requests the record keeps (the oldest go first).
    static constexpr std::size_t kMaxRecorded = 1024;

    /// A closed vibrator; initialize() opens it.
    Haptics() = default;
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    /// Opens the vibrator; later calls return at once.
    void initialize();
    /// True once initialize() ran.
    bool is_initialized() const { return initialized_; }

    /// One vibration of `ms` milliseconds.
    void vibrate(std::int64_t ms);
    /// A pattern of off and on times (ms, starting with an off time); repeat_index -1 plays it once,
    /// otherwise it repeats from that entry until cancel().
    void vibrate_pattern(const std::vector<std::int64_t>& pattern, int repeat_index);
    /// The platform's standard vibration.
    void vibrate_default();
    /// Stops any vibration.
    void cancel();

    /// Writes each request to the game log.
    void set_log(bool on) { log_ = on; }
    /// Requests since initialize() or the last clear_requests(), oldest first.
    const std::vector<HapticRequest>& requests() const { return requests_; }
    /// Forgets the recorded requests.
    void clear_requests() { requests_.clear(); }

  private:
    void record(HapticRequest r);

    bool initialized_ = false;
    bool log_ = false;
    std::vector<HapticRequest> requests_;
    // NOTE: SDL's haptic handle on Android (null elsewhere), opaque so that no SDL header leaks out.
    void* device_ = nullptr;
};

} // namespace jr
