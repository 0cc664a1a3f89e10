#pragma once
// The pointer input of a play-through, frame by frame with each frame's time: written by --record
// (windowed or headless), played back by --replay, so that a bug seen once can be replayed by anyone.
//
//   InputTape tape;  input.set_tape(&tape);          // every feed call is recorded
//   each frame: tape.begin_frame(); ...feed input...; tape.end_frame(dt);
//   if (Result<void> r = tape.save("run.tape"); !r) report(r.error());
//
// The file is text: a header line "jetrun-tape 1", then per frame a line "f <seconds>" followed by its
// events: "d id x y" (finger down), "m id x y" (moved), "u id x y" (up), "c id" (cancelled),
// "b 1 x y" / "b 0 x y" (mouse button 0 down / up), "p x y" (mouse moved), "s w h" (screen size).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/math.h"
#include "platform/scene/result.h"

namespace jr {

class Input;

class InputTape {
  public:
    enum class Op : std::uint8_t { Down, Move, Up, Cancel, MouseDown, MouseUp, MouseMove, Screen };
    struct Event {
        Op op = Op::Down;
        int id = 0;
        Vec2 px{0, 0}; ///< for Screen: width and height
    };

    /// Marks the start of a frame's events (recording).
    void begin_frame();
    void record(const Event& e);
    /// Closes the frame with the time it lasted.
    void end_frame(float dt);

    std::size_t frame_count() const { return frames_.size(); }
    float frame_time(std::size_t frame) const { return frames_[frame].dt; }
    /// Feeds frame `frame` (0-based) into `in`, in recorded order.
    void feed(std::size_t frame, Input& in) const;

    std::string text() const;
    Result<void> save(const std::string& path) const;
    /// Reads a tape; on failure the error names the line ("line 7: ...").
    static Result<InputTape> parse(std::string_view text);

  private:
    struct Frame {
        float dt = 0;
        std::size_t first = 0; ///< index of its first event
        std::size_t count = 0;
    };
    std::vector<Frame> frames_;
    std::vector<Event> events_;
    std::size_t open_first_ = 0;
};

} // namespace jr
