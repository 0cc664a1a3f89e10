#include "bot/bot_pad.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/tags.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "player/GG.h"
#include "track/TRAMP.h"

namespace bot {
namespace {
// A hazard at least this wide spans the whole track: no lane gets round it.
constexpr float kSpanWidth = 3.5f;
// Distances from the runner to the channel's near edge: lanes are chosen from kApproach on (the rest
// of the bot dodges what comes before), the drawing starts at kDrawLead once the runner is in its
// lane, and at kLateLead in any case.
constexpr float kApproach = 8;
constexpr float kDrawLead = 2.6f;
constexpr float kLateLead = 1.2f;
// Closer than kInLane to the lane centre is close enough to draw; steering goes on to kCentred.
constexpr float kInLane = 0.25f;
constexpr float kCentred = 0.1f;
// The pad runs from this far before the channel to this far beyond it.
constexpr float kPadBefore = 1.0f;
constexpr float kPadBeyond = 1.5f;
// How far ahead a lane crossed on the way to the pad's lane must be clear.
constexpr float kCrossAhead = 4.0f;
// How much further back, and how far to the side, a press may go to find the surface uncovered.
constexpr float kPressSearch = 2.5f;
constexpr float kPressSide = 0.35f;
// Half the pad's width, and how far the runner reaches to either side of its lane's centre line.
constexpr float kPadHalfWidth = 1.1f;
constexpr float kRunnerHalfWidth = 0.45f;
constexpr int kDragFrames = 6;
// A pad that missed is drawn again only while the runner is at least this far from the channel.
constexpr float kRetryLead = 0.8f;
// Across once the runner is this far beyond the channel.
constexpr float kAcross = 1.0f;
// Boards lower than this stop a runner; anything closer than kLaneReach to a lane centre is in it.
constexpr float kLowBoard = 2.4f;
constexpr float kLaneReach = 0.6f;
constexpr std::array<float, 4> kLanes{-1.5f, -0.5f, 0.5f, 1.5f};
// The pad's centre line keeps this far inside the track's edges, so that the whole pad lies on it
// and still carries a runner in an outer lane.
constexpr float kPadSide = 0.9f;

const bool kTrace = std::getenv("JETRUN_BOT_TRACE") != nullptr;

// The z range of a hazard box that spans the track, if `o` is one.
bool spans_track(const jr::SceneObject& o, float* z0 = nullptr, float* z1 = nullptr) {
    const auto* box = o.get<jr::BoxCollider>();
    if (!box) return false;
    const jr::Vec3 size = box->size() * o.transform().lossy_scale();
    if (size.x < kSpanWidth) return false;
    const float z = o.transform().position().z + box->center().z;
    if (z0) *z0 = z - size.z * 0.5f;
    if (z1) *z1 = z + size.z * 0.5f;
    return true;
}
} // namespace

bool BotPad::drive(jr::SceneObject* level, const GG& gg, jr::Input& input, jr::Vec2 screen, jr::Vec2& finger,
                   bool& down) {
    if (!level) return false;
    if (level_.get() != level) {
        level_ = level;
        strips_.clear();
        find_strips(*level);
        std::sort(strips_.begin(), strips_.end(), [](const Strip& a, const Strip& b) { return a.z0 < b.z0; });
        next_ = 0;
        phase_ = Phase::Far;
    }
    const jr::Vec3 p = gg.transform().position();
    while (next_ < strips_.size() && phase_ != Phase::Cross && p.z > strips_[next_].z1) ++next_;
    if (next_ >= strips_.size()) return false;
    const Strip& s = strips_[next_];
    const float lead = s.z0 - p.z;

    if (phase_ == Phase::Far) {
        if (lead > kApproach) return false;
        lane_x_ = pick_lane(*level, s, p);
        phase_ = Phase::Approach;
        retries_ = 0;
        if (kTrace) std::fprintf(stderr, "pad: channel %.1f-%.1f ahead, lane %.1f\n", s.z0, s.z1, lane_x_);
    }
    if (phase_ == Phase::Approach) {
        if (const bool ready = std::fabs(p.x - lane_x_) < kInLane && lead < kDrawLead;
            !ready && lead >= kLateLead) {
            // NOTE: not under a hazard: a steering press flies a runner with fuel up into it, so the rest
            // of the bot, which keeps low there, drives until it is passed.
            if (!down && lane_blocked(*level, p.x, p.z - 1.5f, p.z + 2.0f)) return false;
            steer(gg, input, screen, finger, down);
            return true;
        }
        phase_ = Phase::Lift;
    }
    switch (phase_) {
    case Phase::Lift:
        press(*level, s, p, input, finger, down);
        return true;
    case Phase::Drag:
        drag(*level, s, p, input, finger, down);
        return true;
    case Phase::Cross:
        return cross(s, p, gg, input, screen, finger, down);
    default:
        return false;
    }
}

void BotPad::press(const jr::SceneObject& level, const Strip& s, jr::Vec3 p, jr::Input& input,
                   jr::Vec2& finger, bool& down) {
    // A press must begin afresh on the picking surface.
    if (down) {
        input.touch_up(0, finger);
        down = false;
        return;
    }
    // The nearest point before the channel where a press reaches the surface: a pick-up floating
    // between the camera and the surface can hide it, so a little to either side will do too (the pad
    // is wider than a lane).
    [&] {
        for (float back = kPadBefore; back < kPadBefore + kPressSearch; back += 0.25f)
            for (float side : {0.0f, kPressSide, -kPressSide}) {
                press_z_ = s.z0 - back;
                press_x_ = pad_x() + side;
                if (std::fabs(press_x_ - lane_x_) > kPadHalfWidth - kRunnerHalfWidth) continue;
                if (screen_of(level, {press_x_, 0, press_z_}, finger) && on_surface(level, finger)) return;
            }
        press_x_ = pad_x();
        press_z_ = s.z0 - kPadBefore;
        screen_of(level, {press_x_, 0, press_z_}, finger);
    }();
    input.touch_down(0, finger);
    down = true;
    drag_frame_ = 0;
    phase_ = Phase::Drag;
    if (kTrace) std::fprintf(stderr, "pad: press at z %.2f (runner %.2f)\n", press_z_, p.z);
}

void BotPad::drag(const jr::SceneObject& level, const Strip& s, jr::Vec3 p, jr::Input& input,
                  jr::Vec2& finger, bool& down) {
    ++drag_frame_;
    if (drag_frame_ > kDragFrames) {
        input.touch_up(0, finger);
        down = false;
        phase_ = Phase::Cross;
        if (kTrace) std::fprintf(stderr, "pad: released (runner %.2f)\n", p.z);
        return;
    }
    const float t = static_cast<float>(drag_frame_) / kDragFrames;
    const jr::Vec3 target{press_x_, 0, press_z_ + (s.z1 + kPadBeyond - press_z_) * t};
    if (screen_of(level, target, finger)) input.touch_move(0, finger);
}

bool BotPad::cross(const Strip& s, jr::Vec3 p, const GG& gg, jr::Input& input, jr::Vec2 screen,
                   jr::Vec2& finger, bool& down) {
    // NOTE: a pick-up or a tall board can come between the camera and the surface in the frame the
    // pad reads the press; a pad that did not land over the channel is drawn once more while there
    // is room, and then the runner flies over on its fuel.
    if (!pad_covers(s)) {
        if (p.z < s.z0 - kRetryLead && retries_ < 1) {
            ++retries_;
            phase_ = Phase::Lift;
            if (kTrace) std::fprintf(stderr, "pad: not over the channel, again (runner %.2f)\n", p.z);
            return true;
        }
        if (gg._f_fuel > 0.02f && p.z < s.z1 + kAcross) {
            if (!down) {
                finger = {screen.x * 0.5f, screen.y * 0.2f};
                input.touch_down(0, finger);
                down = true;
            }
            return true;
        }
    }
    if (down) input.touch_up(0, finger);
    down = false;
    if (p.z > s.z1 + kAcross) {
        ++next_;
        phase_ = Phase::Far;
        if (kTrace) std::fprintf(stderr, "pad: across at z %.2f\n", p.z);
        return false;
    }
    return true;
}

void BotPad::steer(const GG& gg, jr::Input& input, jr::Vec2 screen, jr::Vec2& finger, bool& down) const {
    if (std::fabs(gg.transform().position().x - lane_x_) < kCentred) {
        if (down) input.touch_up(0, finger);
        down = false;
        return;
    }
    if (!down) {
        finger = {screen.x * 0.5f, screen.y * 0.25f};
        input.touch_down(0, finger);
        down = true;
        return;
    }
    // As the rest of the bot steers: the cursor moves five units per screen width dragged.
    finger.x += std::clamp((lane_x_ - gg._f_Curs) / 5.0f * screen.x, -0.03f * screen.x, 0.03f * screen.x);
    if (finger.x < 4 || finger.x > screen.x - 4) {
        input.touch_up(0, finger);
        down = false;
    } else {
        input.touch_move(0, finger);
    }
}

void BotPad::find_strips(jr::SceneObject& o) {
    for (std::size_t i = 0; i < o.child_count(); ++i) {
        jr::SceneObject& c = *o.child(i);
        Strip s{0, 0};
        if (c.name == tag::Kill && spans_track(c, &s.z0, &s.z1)) strips_.push_back(s);
        find_strips(c);
    }
}

float BotPad::pick_lane(jr::SceneObject& level, const Strip& s, jr::Vec3 runner) const {
    std::array<float, 4> lanes = kLanes;
    const float x = runner.x;
    std::sort(lanes.begin(), lanes.end(),
              [x](float a, float b) { return std::fabs(a - x) < std::fabs(b - x); });
    const float here = lanes[0];
    // NOTE: steering holds the finger, which flies a runner with fuel: a hazard on the way to the
    // channel, in the chosen lane or in a lane crossed to get there, is flown into.
    const auto reachable = [&](float lane) {
        for (float l : kLanes)
            if (std::fabs(l - here) > 0.1f && (l - here) * (lane - l) >= 0 &&
                std::fabs(l - here) <= std::fabs(lane - here) &&
                lane_blocked(level, l, runner.z, runner.z + kCrossAhead))
                return false;
        return true;
    };
    for (float lane : lanes)
        if (!lane_blocked(level, lane, runner.z, s.z1 + kPadBeyond + 1) && reachable(lane)) return lane;
    // No clear way: keep to this lane, where the rest of the bot deals with what is in it.
    return here;
}

bool BotPad::lane_blocked(jr::SceneObject& o, float lane_x, float from, float to) const {
    for (std::size_t i = 0; i < o.child_count(); ++i) {
        jr::SceneObject& c = *o.child(i);
        if (!c.active_self()) continue;
        const jr::Vec3 q = c.transform().position();
        const bool here = std::fabs(q.x - lane_x) < kLaneReach && q.z > from && q.z < to;
        if (c.name == tag::Doska && here && q.y < kLowBoard) return true;
        if ((c.name == tag::Kill || c.name == tag::box_Kill) && here && q.y < kLowBoard && !spans_track(c))
            return true;
        if (c.name != tag::Doska && lane_blocked(c, lane_x, from, to)) return true;
    }
    return false;
}

bool BotPad::pad_covers(const Strip& s) const {
    const TRAMP* pad = TRAMP::_.get();
    if (!pad) return false;
    const jr::Transform& t = pad->transform();
    const jr::Vec3 from = t.position();
    const jr::Vec3 to = from + t.forward() * t.local_scale().z;
    return std::min(from.z, to.z) < s.z0 + 0.1f && std::max(from.z, to.z) > s.z1 - 0.1f &&
           std::fabs(from.x - lane_x_) < kPadHalfWidth - kRunnerHalfWidth + 0.1f;
}

float BotPad::pad_x() const {
    return std::clamp(lane_x_, -kPadSide, kPadSide);
}

bool BotPad::on_surface(const jr::SceneObject& level, jr::Vec2 px) const {
    jr::Vec3 unused;
    return TRAMP::pick_at(level.scene(), px, unused);
}

bool BotPad::screen_of(const jr::SceneObject& level, jr::Vec3 world, jr::Vec2& px) const {
    const jr::Camera* cam = jr::Camera::main(level.scene());
    if (!cam) return false;
    const jr::Vec3 s = cam->world_to_screen_point(world);
    if (s.z <= 0) return false;
    px = {s.x, s.y};
    return true;
}

} // namespace bot
