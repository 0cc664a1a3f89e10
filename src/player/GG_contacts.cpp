// What the player character does with what it meets, told apart by the other object's name:
// ladder steps and boards by contact, hazards and pick-ups by entering their trigger volumes.
#include <array>

#include "effects/SoundController.h"
#include "effects/VibrationController.h"
#include "game/ALL.h"
#include "game/FINISH.h"
#include "game/SCORE.h"
#include "game/tags.h"
#include "platform/anim/animator.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/scene/scene.h"
#include "player/GG.h"

namespace {

constexpr float kStepBelow = 0.9f;  // a step counts as landed on only this far below the origin
constexpr float kStepBack = 0.4f;   // the landed character stands this far before the step's origin
constexpr float kBoardAbove = 0.1f; // a board this far above the origin was hit from below
constexpr float kPieceOffset = 0.25f;
constexpr float kPieceLife = 1; // seconds

void vibrate(std::int64_t ms) {
    if (VibrationController* vc = VibrationController::_.get()) vc->AndroidCustomVibrationDuration(ms);
}

} // namespace

void GG::on_contact_begin(const jr::Contact& contact) {
    // NOTE: whether the character was coming down is read from its approach (the velocities before
    // the step), not from its velocity now: the solver has already stopped it on the step.
    // NOTE: once the character is on its way out (a hazard, earlier this frame) it meets nothing more.
    if (object().destroy_pending()) return;
    const std::string& name = contact.other->object().name;
    jr::SceneObject& other = contact.other_object();
    if (name == tag::Lest) land_on_step(other, contact.relative_velocity.y > 0);
    if (name == tag::Doska &&
        contact.other->transform().position().y > transform().position().y + kBoardAbove)
        break_board(other);
}

void GG::land_on_step(jr::SceneObject& step, bool coming_down) {
    jr::Body* rig = _Rig.get();
    if (!rig) return;
    rig->set_velocity(jr::kUp * rig->velocity().y);
    rig->set_constraints(jr::Body::kFreezeRotation);
    const jr::Vec3 me = transform().position();
    const jr::Vec3 at = step.transform().position();
    if (!coming_down || at.y >= me.y - kStepBelow) return;
    transform().set_position({me.x, me.y, at.z - kStepBack});
    // NOTE: the flight leaves the body free to turn, and a step's edge struck on the way down can
    // tumble it; the frozen rotation would then keep it lying on the step through the tally.
    transform().set_rotation(jr::kIdentity);
    fade("Joyful Jump", 0.1f);
    SoundController::play("ladder");
    if (jr::SceneObject* light = step.child(0)) light->set_active(true);
    if (FINISH* finish = FINISH::_.get()) finish->start(finish->ie_Lest(&step));
    if (ALL* all = ALL::_.get()) all->_str_Input = tag::Lest;
}

void GG::break_board(jr::SceneObject& board) {
    FINISH* finish = FINISH::_.get();
    if (const jr::SceneObject* piece = finish ? finish->_pref_Ter.get() : nullptr) {
        const jr::Vec3 r = jr::kRight * kPieceOffset;
        const jr::Vec3 f = jr::kForward * kPieceOffset;
        const std::array<jr::Vec3, 4> offsets{r + f, -r - f, r - f, -r + f};
        jr::SceneObject* level = ALL::level_root();
        const jr::Vec3 at = board.transform().position();
        for (const jr::Vec3& off : offsets)
            scene().destroy(scene().instantiate(*piece, at + off, jr::kIdentity, level), kPieceLife);
    }
    SoundController::play("board");
    scene().destroy(board);
}

void GG::on_trigger_enter(jr::Collider& other) {
    if (object().destroy_pending()) return;
    // NOTE: a pick-up already taken this frame is still there until the frame ends; it pays once.
    if (other.object().destroy_pending()) return;
    const std::string& name = other.object().name;
    if (name == tag::Kill) die();
    if (name == tag::Rubin) collect(other, 10);
    if (name == tag::Mani) collect(other, 1);
    if (name == tag::Fuel) {
        vibrate(25);
        SoundController::play("fuel");
        if (jr::SceneObject* emitter = _trn_Roket_Emitor.get())
            if (jr::SceneObject* pack = emitter->parent()) pack->set_active(true);
        set_fuel(_f_fuel + 0.2f);
        scene().destroy(other.object());
    }
}

void GG::die() {
    vibrate(500);
    SoundController::play("hazard");
    stop_all_sequences();
    fade("Idle 02 (82_08)", 0.1f);
    if (jr::SceneObject* plane = _trn_Del_Plane.get()) plane->set_active(false);
    if (ALL* all = ALL::_.get()) {
        all->lose();
    }
    scene().destroy(object());
}

void GG::collect(jr::Collider& pickup, float points) {
    vibrate(25);
    SoundController::play(pickup.object().name == tag::Rubin ? "gem" : "coin");
    if (SCORE* score = SCORE::_.get()) score->fn_SCORE(points, pickup.transform().position());
    scene().destroy(pickup.object());
}
