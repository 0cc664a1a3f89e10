#include "bot/bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bot/bot_pad.h"
#include "bot/finger.h"
#include "bot/lane_scores.h"
#include "bot/panel_buttons.h"
#include "bot/track_ahead.h"
#include "bot/verdict.h"
#include "game/ALL.h"
#include "game/FINISH.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_group.h"
#include "player/GG.h"
#include "track/TRAMP.h"

namespace bot {
namespace {

class Bot final : public jr::InputDriver {
  public:
    void drive(jr::Scene& scene, jr::Input& input, std::uint64_t frame) override {
        const jr::Vec2 screen(static_cast<float>(input.screen_width()),
                              static_cast<float>(input.screen_height()));
        ALL* all = ALL::_.get();
        if (!all) return finger_.release(input);
        if (all->_cg_Again && all->_cg_Again->object().active_self()) verdict_.lost();

        if (finger_.end_tap(input)) return;
        if (jr::SceneObject* button = panel_button(*all)) {
            if (panel_seen_ == 0) panel_seen_ = frame;
            if (frame - panel_seen_ < kReadFrames) return finger_.release(input);
            panel_seen_ = 0;
            return finger_.tap(input, button_point(scene, *button, screen));
        }
        panel_seen_ = 0;

        GG* gg = GG::_.get();
        if (!gg || !all->_GG) return finger_.release(input);
        const jr::Vec3 p = gg->transform().position();
        // The hand-over puts the character exactly on the finish line.
        if (p.z >= all->_f_Finish) return finale(*all, *gg, input, screen, frame);
        if (!level_.same(all->_cur_LEVEL)) { // a new level, or the same one built again
            level_ = all->_cur_LEVEL;
            verdict_.level_built(all->_lvl_N + 1, all->_lvl_Real, all->_lvl_Color, frame);
            best_z_ = -1e9f;
            stuck_frames_ = 0;
            still_frames_ = 0;
            detour_frames_ = 0;
        }
        finale_from_ = 0;
        verdict_.running(p.z, frame);
        if (trace_ && frame % 30 == 0)
            std::fprintf(stderr, "bot %llu p=(%.2f %.2f %.2f) fuel=%.2f down=%d curs=%.2f finger=%.0f\n",
                         (unsigned long long)frame, p.x, p.y, p.z, gg->_f_fuel, finger_.down ? 1 : 0,
                         gg->_f_Curs, finger_.at.x);
        run(*all, *gg, input, screen);
    }

    std::string gave_up() const override { return verdict_.gave_up(); }

  private:
    static constexpr std::uint64_t kReadFrames = 45; // a player reads a panel before closing it
    static constexpr int kStillFrames = 20;          // frames without progress before the finger goes down
    static constexpr int kGiveUpFrames = 240;        // after this long a detour may go anywhere
    static constexpr float kPushDeadband = 0.2f;     // the sideways push ignores a cursor closer than this
    static constexpr float kCentred = 0.06f;         // this close to a lane's centre counts as in it

    // On the track before the finish: the pad's channels first, else the lanes ahead scored, one
    // chosen, and the finger held or lifted to steer and fly there.
    void run(ALL& all, GG& gg, jr::Input& input, jr::Vec2 screen) {
        if (pad_.drive(all._cur_LEVEL.get(), gg, input, screen, finger_.at, finger_.down)) return;
        const jr::Vec3 p = gg.transform().position();
        ahead_.gather(all._cur_LEVEL, p);
        const float left = all._f_Finish - p.z;
        const bool save_fuel = left < all._f_Finish * 0.35f;
        const LaneScores lanes = score_lanes(ahead_.things(), p, save_fuel, gg._f_fuel <= 0.01f);
        note_progress(p.z);
        // Lane by lane, left to right: the score and the top of the nearest board in the way.
        if (trace_)
            std::fprintf(stderr, "  lanes %.1f %.1f %.1f %.1f  boards %.1f %.1f %.1f %.1f\n", lanes.score[0],
                         lanes.score[1], lanes.score[2], lanes.score[3], lanes.board_top[0],
                         lanes.board_top[1], lanes.board_top[2], lanes.board_top[3]);
        const int here = lane_of(p.x);
        // Where every press slows the game down (a level with a drawn pad), touch the screen only to
        // get out of the way of a hazard (one overhead counts, a character stopped under it flies up
        // into it) or of something that stopped the character.
        const bool slow_level =
            TRAMP::_ && all._cur_LEVEL && TRAMP::_->object().is_descendant_of(*all._cur_LEVEL);
        const int best = steer_lane(lanes, here, slow_level);
        fly(gg, input, screen, lanes, here, best, slow_level, save_fuel);
    }

    // Stuck against something: try the next lane over.
    void note_progress(float z) {
        if (z > best_z_ + 0.05f) {
            best_z_ = z;
            stuck_frames_ = 0;
            still_frames_ = 0;
        } else if (++still_frames_, ++stuck_frames_ > 40) {
            stuck_frames_ = 0;
            detour_ = detour_ >= 0 ? -1 : 1;
            detour_frames_ = 30;
        }
    }

    // The lane to steer for from lane `here`.
    int steer_lane(const LaneScores& lanes, int here, bool slow_level) {
        // The best lane among those reachable without sliding sideways through a hazard level with the
        // character (the lanes beyond one are out of reach too).
        bool reachable[kLaneCount] = {false, false, false, false};
        reachable[here] = true;
        for (int l = here - 1; l >= 0 && !lanes.beside[l]; --l) reachable[l] = true;
        for (int l = here + 1; l < kLaneCount && !lanes.beside[l]; ++l) reachable[l] = true;
        int best = here;
        for (int l = 0; l < kLaneCount; ++l) {
            const float change_cost = 0.6f * static_cast<float>(std::abs(l - here));
            if (reachable[l] &&
                lanes.score[l] - change_cost >
                    lanes.score[best] - 0.6f * static_cast<float>(std::abs(best - here)) + 0.3f)
                best = l;
        }
        if (detour_frames_ > 0) {
            --detour_frames_;
            // Only to a lane that is open beside the character: a detour past a post's row killed it.
            // NOTE: but not for ever: a character held on a board's front edge (its round bottom on the
            // edge, the ground probe in the air) stays there until it is steered off, and a lost level
            // is built again where a stuck one never ends.
            const bool any = still_frames_ > kGiveUpFrames;
            const int side = std::clamp(here + detour_, 0, 3), other = std::clamp(here - detour_, 0, 3);
            best = side != here && (any || reachable[side]) ? side : (any || reachable[other]) ? other : here;
        }
        if (slow_level && detour_frames_ == 0 && lanes.score[here] > -15.0f) best = here;
        return best;
    }

    // Holds the finger and drags it toward lane `best` when the runner is off it, must climb or is
    // stopped; lifts it otherwise.
    void fly(GG& gg, jr::Input& input, jr::Vec2 screen, const LaneScores& lanes, int here, int best,
             bool slow_level, bool save_fuel) {
        const jr::Vec3 p = gg.transform().position();
        const float target = lane_x(best);
        // NOTE: the front trigger is 0.9 wide and a gap between two posts 1.2, so "in the lane" must mean
        // near its centre. The sideways push ignores less than 0.2 units, so the cursor is put that far
        // (less a margin) beyond the centre: the push then stops within one physics step of it.
        const float error = target - p.x;
        const bool off_lane = std::fabs(error) > kCentred;
        const float goal = off_lane ? target + std::copysign(kPushDeadband - kCentred * 0.7f, error) : target;
        // Climb above a board in the way until its front edge is passed, or up to a gem.
        bool climb = lanes.board_top[best] > p.y - 0.6f && lanes.board_top[best] < p.y + 4.0f;
        for (const Thing& t : ahead_.things())
            if (t.kind == Thing::Gem && std::fabs(t.pos.x - target) < 0.5f && t.pos.z - p.z < 4 &&
                t.pos.z > p.z && t.pos.y > p.y + 0.5f && !save_fuel)
                climb = true;
        if (gg._f_fuel <= 0.01f) climb = false;
        if (slow_level || lanes.overhead[best] || lanes.overhead[here]) climb = false;

        // NOTE: standing still (the character stands once the finger was up for half a second off the
        // ground) is only left by a press, so a character that stopped moving gets one.
        const bool nudge = stuck_frames_ > kStillFrames;
        // NOTE: steering needs a held finger, which flies a character with fuel; under a hazard it stays
        // low, in its lane, until the hazard is behind it.
        const bool keep_low = lanes.under[here] && gg._f_fuel > 0.01f;
        if ((off_lane || climb || nudge) && !keep_low) {
            finger_.hold(input, screen);
            finger_.steer(input, screen, gg._f_Curs, goal);
        } else {
            finger_.release(input);
        }
    }

    void finale(ALL& all, GG& gg, jr::Input& input, jr::Vec2 screen, std::uint64_t frame) {
        if (finale_from_ == 0) {
            finale_from_ = frame;
            released_ = false;
            last_angle_ = 180;
            settled_at_ = 0;
        }
        if (trace_ && frame % 10 == 0) {
            const jr::Vec3 p = gg.transform().position();
            std::fprintf(stderr, "finale %llu p=(%.2f %.2f %.2f) v.y=%.2f fuel=%.2f released=%d\n",
                         (unsigned long long)frame, p.x, p.y, p.z, gg._Rig->velocity().y, gg._f_fuel,
                         released_ ? 1 : 0);
        }
        // NOTE: where every press slows the game down, a release can come while the camera still glides,
        // before the game waits for it; if nothing took off, press and let go again.
        if (released_ && frame - released_at_ > 90 && gg.transform().position().z < all._f_Finish + 0.05f)
            released_ = false;
        if (released_) return finger_.release(input);
        finger_.hold(input, screen);
        // Hold through the settling (the body turns kinematic once down) and the camera glide, then let
        // go when the trampoline is most upright.
        if (settled_at_ == 0) {
            if (!gg._Rig || !gg._Rig->is_kinematic()) return;
            settled_at_ = frame;
        }
        if (frame - settled_at_ < 45) return;
        FINISH* finish = FINISH::_.get();
        jr::SceneObject* tramp = finish ? finish->object().child(0) : nullptr;
        if (!tramp) return;
        const jr::Vec3 up = tramp->transform().up();
        const float angle = std::acos(std::clamp(up.y, -1.0f, 1.0f)) * 57.29578f;
        // Let go at the bottom of the swing: the tilt stopped shrinking, or it is nearly upright.
        if (angle < 2.5f || (angle > last_angle_ && last_angle_ < 6.0f)) {
            finger_.release(input);
            released_ = true;
            released_at_ = frame;
        }
        last_angle_ = angle;
    }

    BotPad pad_; // crosses the lava channels
    TrackAhead ahead_;
    Finger finger_;
    bool released_ = false;
    float last_angle_ = 180;
    Verdict verdict_;
    std::uint64_t panel_seen_ = 0;
    std::uint64_t finale_from_ = 0;
    std::uint64_t settled_at_ = 0;
    std::uint64_t released_at_ = 0;
    // JETRUN_BOT_TRACE=1 prints what the bot sees, for tuning levels.
    const bool trace_ = std::getenv("JETRUN_BOT_TRACE") != nullptr;
    jr::Ref<jr::SceneObject> level_;
    float best_z_ = -1e9f;
    int stuck_frames_ = 0;
    int still_frames_ = 0; // frames without progress, detours included
    int detour_ = 0;
    int detour_frames_ = 0;
};

} // namespace
} // namespace bot

std::unique_ptr<jr::InputDriver> make_bot() {
    return std::make_unique<bot::Bot>();
}
