#include "game/bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/ALL.h"
#include "game/FINISH.h"
#include "game/bot_pad.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_walk.h"
#include "player/GG.h"
#include "track/TRAMP.h"

namespace {

// Finds where one UI object is drawn this frame.
class RectFinder final : public jr::UIVisitor {
  public:
    explicit RectFinder(const jr::SceneObject* target) : target_(target) {}
    void visit(const jr::UINode& node) override {
        if (node.object == target_) {
            rect = node.rect;
            found = true;
        }
    }
    const jr::SceneObject* target_;
    jr::Rect rect;
    bool found = false;
};

// What lies ahead on the track, gathered once per frame from the level root.
struct Thing {
    enum Kind { Coin, Gem, Fuel, Hazard, Board } kind;
    jr::Vec3 pos;
};

class Bot final : public jr::InputDriver {
  public:
    void drive(jr::Scene& scene, jr::Input& input, std::uint64_t frame) override {
        const jr::Vec2 screen(static_cast<float>(input.screen_width()),
                              static_cast<float>(input.screen_height()));
        ALL* all = ALL::_.get();
        if (!all) return release(input);

        // A pending tap ends one frame after it began, as a quick finger would.
        if (tap_up_) {
            input.touch_up(0, finger_);
            tap_up_ = false;
            down_ = false;
            return;
        }
        if (jr::SceneObject* button = panel_button(*all)) {
            if (panel_seen_ == 0) panel_seen_ = frame;
            if (frame - panel_seen_ < kReadFrames) return release(input);
            panel_seen_ = 0;
            return tap(input, button_point(scene, *button, screen));
        }
        panel_seen_ = 0;

        GG* gg = GG::_.get();
        if (!gg || !all->_GG) return release(input);
        const jr::Vec3 p = gg->transform().position();
        // The hand-over puts the character exactly on the finish line.
        if (p.z >= all->_f_Finish) return finale(*all, *gg, input, screen, frame);
        if (!level_.same(all->_cur_LEVEL)) { // a new level, or the same one built again
            level_ = all->_cur_LEVEL;
            best_z_ = -1e9f;
            stuck_frames_ = 0;
            still_frames_ = 0;
            detour_frames_ = 0;
        }
        finale_from_ = 0;
        if (trace_ && frame % 30 == 0)
            std::fprintf(stderr, "bot %llu p=(%.2f %.2f %.2f) fuel=%.2f down=%d curs=%.2f finger=%.0f\n",
                         (unsigned long long)frame, p.x, p.y, p.z, gg->_f_fuel, down_ ? 1 : 0, gg->_f_Curs,
                         finger_.x);
        run(*all, *gg, input, screen);
    }

  private:
    static constexpr std::uint64_t kReadFrames = 45; // a player reads a panel before closing it
    static constexpr int kStillFrames = 20;          // frames without progress before the finger goes down
    static constexpr int kGiveUpFrames = 240;        // after this long a detour may go anywhere
    static constexpr float kCursorStep = 0.15f;      // most cursor travel per frame, as a quick drag
    static constexpr float kPushDeadband = 0.2f;     // the sideways push ignores a cursor closer than this
    static constexpr float kCentred = 0.06f;         // this close to a lane's centre counts as in it
    static constexpr float kFallReach = 6.0f;        // how far below the character a hazard still matters
    static constexpr float kOverhead = 2.1f;         // a hazard this far above the origin clears the head
    // NOTE: crossing three lanes and settling takes about a second, some four units of track.
    static constexpr float kDangerAhead = 8.0f; // a hazard closer than this closes its lane

    // The control that closes whichever panel is open, or nullptr.
    static jr::SceneObject* panel_button(ALL& all) {
        auto open = [](jr::UIGroup* g) { return g && g->object().active_in_hierarchy(); };
        if (all._ui_Help && all._ui_Help->active_in_hierarchy()) return all._ui_Help.get();
        if (open(all._cg_Finish.get())) return find_button(all._cg_Finish->object());
        if (open(all._cg_Again.get())) return find_button(all._cg_Again->object());
        if (open(all._cg_Select.get())) return find_button(all._cg_Select->object(), "Close");
        return nullptr;
    }

    // The last button of a panel (its main action), or the one named `name`.
    static jr::SceneObject* find_button(jr::SceneObject& panel, const char* name = nullptr) {
        jr::SceneObject* found = nullptr;
        for (std::size_t i = 0; i < panel.child_count(); ++i) {
            jr::SceneObject* c = panel.child(i);
            if (!c->active_self() || !c->get<jr::Button>()) continue;
            if (!name || c->name == name) found = c;
        }
        return found ? found : &panel;
    }

    static jr::Vec2 button_point(jr::Scene& scene, jr::SceneObject& button, jr::Vec2 screen) {
        for (std::size_t i = 0; i < scene.root_count(); ++i) {
            jr::SceneObject* root = scene.root(i);
            auto* canvas = root->get<jr::Canvas>();
            if (!canvas || !button.is_descendant_of(*root)) continue;
            RectFinder finder(&button);
            jr::walk_ui(*canvas, screen, finder);
            if (finder.found) return finder.rect.centre();
        }
        return screen * 0.5f;
    }

    void tap(jr::Input& input, jr::Vec2 at) {
        if (down_) input.touch_up(0, finger_);
        finger_ = at;
        input.touch_down(0, finger_);
        down_ = true;
        tap_up_ = true;
    }

    void release(jr::Input& input) {
        if (down_) input.touch_up(0, finger_);
        down_ = false;
    }

    void hold(jr::Input& input, jr::Vec2 screen) {
        if (!down_) {
            in_flight_ = 0;
            // Press low on the screen, in the middle, with room to drag both ways.
            finger_ = {screen.x * 0.5f, screen.y * 0.25f};
            input.touch_down(0, finger_);
            down_ = true;
        }
    }

    // Drags the finger so that the steering cursor heads for `goal_x`.
    void steer(jr::Input& input, jr::Vec2 screen, float cursor_x, float goal_x) {
        // NOTE: the joystick hands a drag to the cursor one frame later, so last frame's drag is still on
        // its way: counting it keeps the cursor from overshooting by twice its step.
        const float expected = cursor_x + in_flight_;
        in_flight_ = 0;
        // The cursor moves five units per screen width dragged.
        const float d = std::clamp(goal_x - expected, -kCursorStep, kCursorStep);
        if (std::fabs(d) < 0.005f) return;
        finger_.x += d / 5.0f * screen.x;
        // Keep the finger on the screen: lift and press again nearer the middle when it runs out.
        if (finger_.x < 4 || finger_.x > screen.x - 4) {
            input.touch_up(0, finger_);
            down_ = false;
            return;
        }
        input.touch_move(0, finger_);
        in_flight_ = d;
    }

    void gather(ALL& all, const jr::Vec3& p) {
        things_.clear();
        jr::SceneObject* root = all._cur_LEVEL.get();
        if (!root) return;
        // NOTE: the walk over the whole level (a few thousand objects) is made again only when some
        // object was made or destroyed; names are given at creation, so the list stays right.
        const std::uint64_t issued = jr::detail::issued_handle_count();
        const std::uint32_t live = jr::detail::live_handle_count();
        if (!known_root_.same(all._cur_LEVEL) || issued != known_issued_ || live != known_live_) {
            known_.clear();
            collect(*root);
            known_root_ = all._cur_LEVEL;
            known_issued_ = issued;
            known_live_ = live;
        }
        for (const Known& k : known_) {
            jr::SceneObject* o = k.object.get();
            if (!o || !o->active_in_hierarchy()) continue;
            const jr::Vec3 q = o->transform().position();
            if (q.z > p.z - 1 && q.z < p.z + 12 && q.y < 50) things_.push_back({k.kind, q});
        }
    }

    // Everything under `o` that the bot looks at, in the order of a walk through the tree.
    void collect(jr::SceneObject& o) {
        for (std::size_t i = 0; i < o.child_count(); ++i) {
            jr::SceneObject* c = o.child(i);
            // NOTE: compared as views, which test the length first: most names differ in it.
            const std::string_view name = c->name;
            Thing::Kind kind;
            bool known = true;
            if (name == "Mani")
                kind = Thing::Coin;
            else if (name == "Rubin")
                kind = Thing::Gem;
            else if (name == "Fuel")
                kind = Thing::Fuel;
            else if (name == "Kill" || name == "box_Kill")
                kind = Thing::Hazard;
            else if (name == "Doska")
                kind = Thing::Board;
            else
                known = false;
            if (known) {
                known_.push_back({c, kind});
                if (kind != Thing::Hazard) continue; // an authored hazard's "Kill" sits under its root
            }
            collect(*c);
        }
    }

    // Whether a hazard this far above the character's origin (below when negative) is in its way.
    static bool lethal_at(float dy) { return dy > -kFallReach && dy < kOverhead; }

    static float lane_x(int lane) { return static_cast<float>(lane) - 1.5f; }

    void run(ALL& all, GG& gg, jr::Input& input, jr::Vec2 screen) {
        if (pad_.drive(all._cur_LEVEL.get(), gg, input, screen, finger_, down_)) return;
        const jr::Vec3 p = gg.transform().position();
        gather(all, p);
        const float left = all._f_Finish - p.z;
        const bool save_fuel = left < all._f_Finish * 0.35f;

        // Score each lane over the next stretch.
        float score[4] = {0, 0, 0, 0};
        float board_top[4] = {-1, -1, -1, -1};         // highest board ahead in each lane whose front is near
        bool beside[4] = {false, false, false, false}; // a hazard level with the character: no crossing
        bool overhead[4] = {false, false, false, false}; // a hazard within reach of a climb: no climbing
        bool under[4] = {false, false, false, false};    // a hazard right above the head: no press at all
        float lethal_ahead[4] = {kDangerAhead, kDangerAhead, kDangerAhead, kDangerAhead}; // the nearest one
        for (const Thing& t : things_) {
            const int lane = std::clamp(static_cast<int>(std::floor(t.pos.x + 2.0f)), 0, 3);
            const float ahead = t.pos.z - p.z;
            // NOTE: crossing a lane takes a quarter of a second, in which the front trigger (0.8 ahead)
            // covers about another unit: a hazard that close ahead is as much in the way as one beside.
            // The character's colliders reach from its origin to 1.7 above it; a hazard's box lies up to
            // 0.4 above its origin and a post's a whole unit. Steering needs a held finger, which flies the
            // character up by about another unit while it crosses a lane.
            if (t.kind == Thing::Hazard && ahead > -1.3f && ahead < 2.5f && t.pos.y - p.y > -1.2f &&
                t.pos.y - p.y < 3.0f)
                beside[lane] = true;
            // Right overhead: any press would fly the character up into it.
            if (t.kind == Thing::Hazard && ahead > -1.3f && ahead < 1.5f && t.pos.y - p.y >= kOverhead &&
                t.pos.y - p.y < 3.5f)
                under[lane] = true;
            // One just passed overhead is still within reach of the back trigger (0.8 behind) in a climb.
            if (t.kind == Thing::Hazard && ahead > -1.3f && ahead < 0.5f && t.pos.y - p.y >= kOverhead &&
                t.pos.y - p.y < 4.2f)
                overhead[lane] = true;
            if (ahead < -0.5f) continue;
            const float near = 1.0f / (1.0f + std::max(0.0f, ahead) * 0.25f);
            switch (t.kind) {
            case Thing::Coin:
                score[lane] += 1.0f * near;
                break;
            case Thing::Gem:
                score[lane] += 6.0f * near;
                break;
            case Thing::Fuel:
                score[lane] += (save_fuel ? 5.0f : 2.5f) * near;
                break;
            case Thing::Hazard:
                // Lethal when it is level with the character, or anywhere below, both now and after the
                // fall that letting go gives before it is reached (about a unit down per unit ahead).
                // NOTE: a character flying over a post comes down long before it is past it, so a
                // hazard under it is as lethal as one level with it (the lane choice flipped otherwise).
                // One higher than the character's head is safe to run under, as long as nothing climbs.
                if (ahead < kDangerAhead && lethal_at(t.pos.y - p.y) &&
                    lethal_at(t.pos.y - std::max(0.0f, p.y - std::max(0.0f, ahead - 1.3f))))
                    lethal_ahead[lane] = std::min(lethal_ahead[lane], std::max(0.0f, ahead));
                else if (ahead < kDangerAhead && t.pos.y - p.y < 4.2f) {
                    score[lane] -= 20.0f;
                    overhead[lane] = true;
                } else if (ahead < kDangerAhead + 3.0f)
                    score[lane] -= 4.0f * near;
                // The last row before the finish may stand off the lanes.
                if (t.pos.x > 2.0f && ahead < 5.0f && std::fabs(t.pos.y - p.y) < 1.6f) score[3] -= 100.0f;
                break;
            case Thing::Board:
                // Its front edge (half a unit before its centre) still ahead, and not far.
                if (ahead > 0.3f && ahead < 3.5f && board_top[lane] < t.pos.y + 0.15f)
                    board_top[lane] = t.pos.y + 0.15f;
                break;
            }
        }
        // A lane closes once, by its nearest lethal hazard (a hazard's root and its "Kill" are two
        // things), and the nearer that is, the worse: a gap in a barrier beats the posts beside it even
        // with a hazard a few units past it, which there is time to dodge.
        for (int l = 0; l < 4; ++l)
            if (lethal_ahead[l] < kDangerAhead) score[l] -= 100.0f + 10.0f * (kDangerAhead - lethal_ahead[l]);
        // Stuck against something: try the next lane over.
        if (p.z > best_z_ + 0.05f) {
            best_z_ = p.z;
            stuck_frames_ = 0;
            still_frames_ = 0;
        } else if (++still_frames_, ++stuck_frames_ > 40) {
            stuck_frames_ = 0;
            detour_ = detour_ >= 0 ? -1 : 1;
            detour_frames_ = 30;
        }
        // Lane by lane, left to right: the score and the top of the nearest board in the way.
        if (trace_)
            std::fprintf(stderr, "  lanes %.1f %.1f %.1f %.1f  boards %.1f %.1f %.1f %.1f\n", score[0],
                         score[1], score[2], score[3], board_top[0], board_top[1], board_top[2],
                         board_top[3]);
        const int here = std::clamp(static_cast<int>(std::floor(p.x + 2.0f)), 0, 3);
        // The best lane among those reachable without sliding sideways through a hazard level with the
        // character (the lanes beyond one are out of reach too).
        bool reachable[4] = {false, false, false, false};
        reachable[here] = true;
        for (int l = here - 1; l >= 0 && !beside[l]; --l) reachable[l] = true;
        for (int l = here + 1; l < 4 && !beside[l]; ++l) reachable[l] = true;
        int best = here;
        for (int l = 0; l < 4; ++l) {
            const float change_cost = 0.6f * static_cast<float>(std::abs(l - here));
            if (reachable[l] && score[l] - change_cost >
                                    score[best] - 0.6f * static_cast<float>(std::abs(best - here)) + 0.3f)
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
        // Where every press slows the game down (a level with a drawn pad), touch the screen only to
        // get out of the way of a hazard (one overhead counts, a character stopped under it flies up
        // into it) or of something that stopped the character.
        const bool slow_level =
            TRAMP::_ && all._cur_LEVEL && TRAMP::_->object().is_descendant_of(*all._cur_LEVEL);
        if (slow_level && detour_frames_ == 0 && score[here] > -15.0f) best = here;
        const float target = lane_x(best);
        // NOTE: the front trigger is 0.9 wide and a gap between two posts 1.2, so "in the lane" must mean
        // near its centre. The sideways push ignores less than 0.2 units, so the cursor is put that far
        // (less a margin) beyond the centre: the push then stops within one physics step of it.
        const float error = target - p.x;
        const bool off_lane = std::fabs(error) > kCentred;
        const float goal = off_lane ? target + std::copysign(kPushDeadband - kCentred * 0.7f, error) : target;
        // Climb above a board in the way until its front edge is passed, or up to a gem.
        bool climb = board_top[best] > p.y - 0.6f && board_top[best] < p.y + 4.0f;
        for (const Thing& t : things_)
            if (t.kind == Thing::Gem && std::fabs(t.pos.x - target) < 0.5f && t.pos.z - p.z < 4 &&
                t.pos.z > p.z && t.pos.y > p.y + 0.5f && !save_fuel)
                climb = true;
        if (gg._f_fuel <= 0.01f) climb = false;
        if (slow_level || overhead[best] || overhead[here]) climb = false;

        // NOTE: standing still (the character stands once the finger was up for half a second off the
        // ground) is only left by a press, so a character that stopped moving gets one.
        const bool nudge = stuck_frames_ > kStillFrames;
        // NOTE: steering needs a held finger, which flies a character with fuel; under a hazard it stays
        // low, in its lane, until the hazard is behind it.
        const bool keep_low = under[here] && gg._f_fuel > 0.01f;
        if ((off_lane || climb || nudge) && !keep_low) {
            hold(input, screen);
            steer(input, screen, gg._f_Curs, goal);
        } else {
            release(input);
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
        if (released_) return release(input);
        hold(input, screen);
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
            release(input);
            released_ = true;
            released_at_ = frame;
        }
        last_angle_ = angle;
    }

    std::vector<Thing> things_;
    BotPad pad_; // crosses the lava channels
    // What the last walk over the level found, and when it was made.
    struct Known {
        jr::Ref<jr::SceneObject> object;
        Thing::Kind kind;
    };
    std::vector<Known> known_;
    jr::Ref<jr::SceneObject> known_root_;
    std::uint64_t known_issued_ = 0;
    std::uint32_t known_live_ = 0;
    jr::Vec2 finger_{0, 0};
    float in_flight_ = 0; // cursor travel of the drag sent last frame, not yet applied
    bool down_ = false;
    bool tap_up_ = false;
    bool released_ = false;
    float last_angle_ = 180;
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

std::unique_ptr<jr::InputDriver> make_bot() {
    return std::make_unique<Bot>();
}
