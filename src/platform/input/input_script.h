#pragma once
// Scripted pointer input for headless runs (--input FILE): one command per line, frames counted
// from 1 (the scene's first frame), '#' starts a comment. See docs/input-script.md.
//
//   120 down 270 400        finger 0 goes down at pixel (270, 400) in frame 120
//   +10 move 300 400        ten frames later it moves to (300, 400)
//   131-190 move 500 400    it glides there, arriving in frame 190
//   191-250 hold            it stays still (checked: the finger must be down)
//   251 up                  it lifts where it is
//   300 down 100 100 id=1   another finger
//
// Each frame, after Input::begin_frame(), the app calls feed(frame, input).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/result.h"

namespace jr {

/// A parsed input script: the touch events of each frame.
class InputScript {
  public:
    /// Parses a script; on failure the error names the line ("line 7: ...").
    static Result<InputScript> parse(std::string_view text);

    /// Feeds the events of `frame` (1-based) into `in`, in script order.
    void feed(std::uint64_t frame, Input& in) const;
    /// The last frame the script mentions (0 for an empty script).
    std::uint64_t last_frame() const { return last_frame_; }

  private:
    enum class Kind : std::uint8_t { Down, Move, Up, Cancel };
    struct Event {
        std::uint64_t frame;
        Kind kind;
        int id;
        Vec2 px;
    };
    std::vector<Event> events_; // in frame order
    std::uint64_t last_frame_ = 0;
};

} // namespace jr
