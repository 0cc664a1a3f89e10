#pragma once
// Whether the bot can still win the level it plays. A level it loses again and again, or one in
// which the runner stops getting anywhere, would otherwise keep a tool run (--bot --levels N,
// --report) going for ever; the verdict says which level and why, so that the run can stop.
#include <cstdint>
#include <string>

namespace bot {

class Verdict {
  public:
    /// A level is given up after this many losses in a row.
    static constexpr int kLosses = 3;
    /// ... or after this many frames (about three minutes) without the runner getting further.
    static constexpr std::uint64_t kStuckFrames = 10800;

    /// A level was built: its number as the player counts it, its template and theme.
    void level_built(int number, int real, int color, std::uint64_t frame);
    /// The runner is on the track at `z` in this frame.
    void running(float z, std::uint64_t frame);
    /// The level was lost.
    void lost();

    /// Why the bot cannot win the level it plays; empty while it may.
    const std::string& gave_up() const { return why_; }

  private:
    int number_ = -1, real_ = 0, color_ = 0;
    int losses_ = 0; // in a row, of this level
    bool lost_ = false;
    float best_z_ = 0;
    std::uint64_t best_at_ = 0;
    std::string why_;
};

} // namespace bot
