#include "platform/input/input_tape.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/input/input.h"

namespace jr {
namespace {
// NOTE: a recorded position is a pixel on some screen; far beyond one, the movement between two
// positions (a touch's delta) would overflow to infinity.
constexpr float kMaxPixel = 1000000;
} // namespace

void InputTape::begin_frame() {
    open_first_ = events_.size();
}

void InputTape::record(const Event& e) {
    events_.push_back(e);
}

void InputTape::end_frame(float dt) {
    frames_.push_back({dt, open_first_, events_.size() - open_first_});
}

void InputTape::feed(std::size_t frame, Input& in) const {
    if (frame >= frames_.size()) return;
    const Frame& f = frames_[frame];
    for (std::size_t i = f.first; i < f.first + f.count; ++i) {
        const Event& e = events_[i];
        switch (e.op) {
        case Op::Down:
            in.touch_down(e.id, e.px);
            break;
        case Op::Move:
            in.touch_move(e.id, e.px);
            break;
        case Op::Up:
            in.touch_up(e.id, e.px);
            break;
        case Op::Cancel:
            in.touch_cancel(e.id);
            break;
        case Op::MouseDown:
            in.mouse_button(true, e.px);
            break;
        case Op::MouseUp:
            in.mouse_button(false, e.px);
            break;
        case Op::MouseMove:
            in.mouse_move(e.px);
            break;
        case Op::Screen:
            in.set_screen_size(static_cast<int>(e.px.x), static_cast<int>(e.px.y));
            break;
        }
    }
}

namespace {
// %.9g round-trips a float exactly.
void put(std::string& out, float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " %.9g", static_cast<double>(v));
    out += buf;
}
} // namespace

std::string InputTape::text() const {
    std::string out = "jetrun-tape 1\n";
    for (const Frame& f : frames_) {
        out += "f";
        put(out, f.dt);
        out += "\n";
        for (std::size_t i = f.first; i < f.first + f.count; ++i) {
            const Event& e = events_[i];
            switch (e.op) {
            case Op::Down:
                out += "d " + std::to_string(e.id);
                break;
            case Op::Move:
                out += "m " + std::to_string(e.id);
                break;
            case Op::Up:
                out += "u " + std::to_string(e.id);
                break;
            case Op::Cancel:
                out += "c " + std::to_string(e.id) + "\n";
                continue;
            case Op::MouseDown:
                out += "b 1";
                break;
            case Op::MouseUp:
                out += "b 0";
                break;
            case Op::MouseMove:
                out += "p";
                break;
            case Op::Screen:
                out += "s";
                break;
            }
            put(out, e.px.x);
            put(out, e.px.y);
            out += "\n";
        }
    }
    return out;
}

Result<void> InputTape::save(const std::string& path) const {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return Error{"cannot write " + path};
    f << text();
    f.flush();
    if (!f) return Error{"cannot write " + path};
    return {};
}

Result<InputTape> InputTape::parse(std::string_view text) {
    InputTape tape;
    std::istringstream in{std::string(text)};
    std::string line;
    int n = 0;
    auto fail = [&](const std::string& why) { return Error{"line " + std::to_string(n) + ": " + why}; };
    if (!std::getline(in, line) || line != "jetrun-tape 1") {
        n = 1;
        return fail("not a jetrun input tape (the first line must read \"jetrun-tape 1\")");
    }
    n = 1;
    bool open = false;
    float open_dt = 0; // the time of the frame being read
    while (std::getline(in, line)) {
        ++n;
        if (line.empty()) continue;
        std::istringstream ls(line);
        std::string op;
        ls >> op;
        auto number = [&](float& v) { return static_cast<bool>(ls >> v) && std::isfinite(v); };
        auto whole = [&](int& v) { return static_cast<bool>(ls >> v); };
        if (op == "f") {
            float dt = 0;
            if (!number(dt) || dt < 0 || dt > 10) return fail("a frame needs its time in seconds (0 to 10)");
            if (open) tape.end_frame(open_dt);
            tape.begin_frame();
            open_dt = dt;
            open = true;
            continue;
        }
        if (!open) return fail("an event before the first frame line");
        Event e;
        bool ok = true;
        if (op == "d" || op == "m" || op == "u") {
            e.op = op == "d" ? Op::Down : op == "m" ? Op::Move : Op::Up;
            ok = whole(e.id) && number(e.px.x) && number(e.px.y);
        } else if (op == "c") {
            e.op = Op::Cancel;
            ok = whole(e.id);
        } else if (op == "b") {
            int down = 0;
            ok = whole(down) && (down == 0 || down == 1) && number(e.px.x) && number(e.px.y);
            e.op = down ? Op::MouseDown : Op::MouseUp;
        } else if (op == "p" || op == "s") {
            e.op = op == "p" ? Op::MouseMove : Op::Screen;
            ok = number(e.px.x) && number(e.px.y);
            if (ok && op == "s" && (e.px.x < 1 || e.px.y < 1 || e.px.x > 16384 || e.px.y > 16384)) ok = false;
        } else {
            return fail("unknown event \"" + op + "\"");
        }
        std::string rest;
        if (!ok || (ls >> rest)) return fail("bad values for \"" + op + "\"");
        if (std::fabs(e.px.x) > kMaxPixel || std::fabs(e.px.y) > kMaxPixel)
            return fail("a position beyond -1000000 to 1000000 pixels");
        if (e.id < 0 || e.id > 1000) return fail("finger id out of range");
        tape.record(e);
    }
    if (open) tape.end_frame(open_dt);
    return tape;
}

} // namespace jr
