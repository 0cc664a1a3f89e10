#include "input_script_target.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/input/input_script.h"

namespace jr::fuzz {
namespace {

// NOTE: a script may name frames far apart; feeding stops here so that one input stays quick.
constexpr std::uint64_t kMaxFedFrames = 20000;

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace

std::string InputScriptTarget::run(std::string_view text) {
    const Result<InputScript> script = InputScript::parse(text);
    if (!script) {
        const std::string& error = script.error();
        if (error.rfind("line ", 0) != 0) return "a rejected script's message names no line: " + error;
        return {};
    }
    Input in;
    in.set_screen_size(540, 960);
    const std::uint64_t last = std::min(script->last_frame(), kMaxFedFrames);
    for (std::uint64_t frame = 1; frame <= last; ++frame) {
        in.begin_frame();
        script->feed(frame, in);
        if (in.touch_count() < 0 || in.touch_count() > Input::kMaxTouches)
            return "frame " + std::to_string(frame) + ": " + std::to_string(in.touch_count()) + " touches";
        if (!finite(in.mouse_position()))
            return "frame " + std::to_string(frame) + ": the pointer is not finite";
        for (int i = 0; i < in.touch_count(); ++i)
            if (!finite(in.touch(i).position) || !finite(in.touch(i).delta))
                return "frame " + std::to_string(frame) + ": a touch position is not finite";
    }
    return {};
}

} // namespace jr::fuzz
