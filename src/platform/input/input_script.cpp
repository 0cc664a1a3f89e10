#include "platform/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "platform/scene/log.h"

namespace jr {
namespace {

// The pieces are views into `line`, so its text must outlive them. Carriage returns count as
// blanks, which lets files with Windows line endings parse.
std::vector<std::string_view> split(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // Trailing blanks end the scan with nothing collected; without this test they would add an
        // empty token.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Succeeds only if the whole string is one number: "12x" fails on the end pointer, and a value too
// large for the type fails on the error code.
bool to_u64(std::string_view s, std::uint64_t& v) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

bool to_int(std::string_view s, int& v) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

bool to_float(std::string_view s, float& v) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

// NOTE: a glide becomes one event per frame; without a bound, "1-99999999999 move 5 5" alone
// would take more memory than a phone has. A million frames is over four hours of play.
constexpr std::uint64_t kMaxMoveFrames = 1000000;
// NOTE: a frame number near the top of its type would wrap the glide's frame loop (and the app's
// frame counter) to 0; this is some 500 years at 60 frames a second.
constexpr std::uint64_t kMaxFrame = 1000000000000;
// NOTE: positions far off the screen are a slip; beyond this, a glide between two of them, or the
// movement of a touch across a frame, would overflow to infinity.
constexpr float kMaxPixel = 1000000; // the message below names it

// What the parser knows of a finger after the lines read so far; `px` is where its next glide
// starts. Frames count from 1, so a `busy_until` of 0 means free.
struct Finger {
    bool down = false;
    Vec2 px{0, 0};
    std::uint64_t busy_until = 0; // last frame of a glide or hold
};

} // namespace

Result<InputScript> InputScript::parse(std::string_view text) {
    InputScript script;
    std::map<int, Finger> fingers;
    std::uint64_t prev_start = 0, prev_end = 0, move_frames = 0;
    int line_no = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t nl = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++line_no;
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> tok = split(line);
        if (tok.empty()) continue;
        auto fail = [&](const std::string& what) { return Error{"line " + num(line_no) + ": " + what}; };

        // Frame: N, +N (after the previous line's last frame) or A-B.
        std::uint64_t first = 0, last = 0;
        const std::string_view f = tok[0];
        if (f.front() == '+') {
            std::uint64_t n = 0;
            if (!to_u64(f.substr(1), n))
                return fail("expected a frame number, got \"" + std::string(f) + "\"");
            if (n > kMaxFrame - prev_end)
                return fail("frame " + std::string(f) + " is past the last frame a script may name (" +
                            num(static_cast<long long>(kMaxFrame)) + ")");
            first = last = prev_end + n;
        } else if (const auto dash = f.find('-'); dash != std::string_view::npos) {
            if (!to_u64(f.substr(0, dash), first) || !to_u64(f.substr(dash + 1), last))
                return fail("expected a frame range A-B, got \"" + std::string(f) + "\"");
            if (last < first) return fail("the range " + std::string(f) + " ends before it starts");
        } else {
            if (!to_u64(f, first)) return fail("expected a frame number, got \"" + std::string(f) + "\"");
            last = first;
        }
        if (first == 0) return fail("frames count from 1");
        if (last > kMaxFrame)
            return fail("frame " + std::string(f) + " is past the last frame a script may name (" +
                        num(static_cast<long long>(kMaxFrame)) + ")");
        if (first < prev_start)
            return fail("frame " + num(static_cast<long long>(first)) + " comes before frame " +
                        num(static_cast<long long>(prev_start)) + " of an earlier line");
        if (tok.size() < 2) return fail("expected a command after the frame");
        const std::string_view cmd = tok[1];

        int id = 0;
        std::vector<float> nums;
        for (std::size_t i = 2; i < tok.size(); ++i) {
            float v = 0;
            if (tok[i].starts_with("id=")) {
                if (!to_int(tok[i].substr(3), id) || id < 0)
                    return fail("expected a finger number after id=, got \"" + std::string(tok[i]) + "\"");
            } else if (to_float(tok[i], v)) {
                // NOTE: the number reader takes "inf" and "nan", which no pixel can be.
                if (!std::isfinite(v)) return fail("\"" + std::string(tok[i]) + "\" is not a finite number");
                if (std::fabs(v) > kMaxPixel)
                    return fail("\"" + std::string(tok[i]) +
                                "\" is beyond the pixel positions a script may use (-1000000 to 1000000)");
                nums.push_back(v);
            } else {
                return fail("unexpected \"" + std::string(tok[i]) + "\"");
            }
        }
        Finger& finger = fingers[id];
        const std::string who = "finger " + num(id);
        if (finger.busy_until >= first)
            return fail(who + " is still busy until frame " + num(static_cast<long long>(finger.busy_until)));
        const bool ranged = last > first;
        auto want_points = [&](std::size_t n) { return nums.size() == n; };

        if (cmd == "down" || cmd == "move") {
            if (!want_points(2)) return fail(std::string(cmd) + " takes a pixel position x y");
            const Vec2 target(nums[0], nums[1]);
            if (cmd == "down") {
                if (ranged) return fail("down happens in one frame, not a range");
                if (finger.down) return fail(who + " is already down");
                script.events_.push_back({first, Kind::Down, id, target});
                finger.down = true;
            } else {
                if (!finger.down) return fail(who + " is not down");
                if (last - first >= kMaxMoveFrames - move_frames)
                    return fail("the script moves fingers in more than " +
                                num(static_cast<long long>(kMaxMoveFrames)) + " frames in all");
                move_frames += last - first + 1;
                const Vec2 from = finger.px;
                const float span = static_cast<float>(last - first + 1);
                for (std::uint64_t fr = first; fr <= last; ++fr)
                    script.events_.push_back(
                        {fr, Kind::Move, id,
                         from + (target - from) * (static_cast<float>(fr - first + 1) / span)});
            }
            finger.px = target;
        } else if (cmd == "up") {
            if (ranged) return fail("up happens in one frame, not a range");
            if (!finger.down) return fail(who + " is not down");
            if (!want_points(0) && !want_points(2)) return fail("up takes a pixel position x y, or nothing");
            if (nums.size() == 2) finger.px = Vec2(nums[0], nums[1]);
            script.events_.push_back({first, Kind::Up, id, finger.px});
            finger.down = false;
        } else if (cmd == "cancel") {
            if (ranged) return fail("cancel happens in one frame, not a range");
            if (!finger.down) return fail(who + " is not down");
            if (!want_points(0)) return fail("cancel takes no position");
            script.events_.push_back({first, Kind::Cancel, id, finger.px});
            finger.down = false;
        } else if (cmd == "hold") {
            if (!finger.down) return fail(who + " is not down");
            if (!want_points(0)) return fail("hold takes no position");
        } else {
            return fail("unknown command \"" + std::string(cmd) + "\" (down, move, up, cancel, hold)");
        }
        if (ranged) finger.busy_until = last;
        prev_start = first;
        prev_end = last;
        script.last_frame_ = std::max(script.last_frame_, last);
    }
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

// Call after in.begin_frame(), which would otherwise clear the press and release edges set here.
// No position is kept between calls, so frames can be asked for in any order, and one without
// events does nothing.
void InputScript::feed(std::uint64_t frame, Input& in) const {
    auto it = std::lower_bound(events_.begin(), events_.end(), frame,
                               [](const Event& e, std::uint64_t f) { return e.frame < f; });
    for (; it != events_.end() && it->frame == frame; ++it) {
        switch (it->kind) {
        case Kind::Down:
            in.touch_down(it->id, it->px);
            break;
        case Kind::Move:
            in.touch_move(it->id, it->px);
            break;
        case Kind::Up:
            in.touch_up(it->id, it->px);
            break;
        case Kind::Cancel:
            in.touch_cancel(it->id);
            break;
        }
    }
}

} // namespace jr
