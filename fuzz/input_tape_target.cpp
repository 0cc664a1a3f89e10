#include "input_tape_target.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/input/input_tape.h"

namespace jr::fuzz {
namespace {

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace

std::string InputTapeTarget::run(std::string_view text) {
    const Result<InputTape> tape = InputTape::parse(text);
    if (!tape) {
        const std::string& error = tape.error();
        if (error.rfind("line ", 0) != 0) return "a rejected tape's message names no line: " + error;
        return {};
    }
    Input in;
    for (std::size_t frame = 0; frame < tape->frame_count(); ++frame) {
        const float dt = tape->frame_time(frame);
        if (!std::isfinite(dt) || dt < 0)
            return "frame " + std::to_string(frame) + ": its time is not a duration";
        in.begin_frame();
        tape->feed(frame, in);
        if (in.touch_count() < 0 || in.touch_count() > Input::kMaxTouches)
            return "frame " + std::to_string(frame) + ": " + std::to_string(in.touch_count()) + " touches";
        if (!finite(in.mouse_position()))
            return "frame " + std::to_string(frame) + ": the pointer is not finite";
        if (in.screen_width() < 1 || in.screen_height() < 1)
            return "frame " + std::to_string(frame) + ": a screen without pixels";
        for (int i = 0; i < in.touch_count(); ++i)
            if (!finite(in.touch(i).position) || !finite(in.touch(i).delta))
                return "frame " + std::to_string(frame) + ": a touch position is not finite";
    }
    // What --record writes must replay as the same run.
    const std::string written = tape->text();
    const Result<InputTape> again = InputTape::parse(written);
    if (!again) return "the tape's own text does not read back: " + again.error();
    if (again->text() != written) return "the tape's own text reads back as another run";
    return {};
}

} // namespace jr::fuzz
