#include "track/Fun.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "effects/VibrationController.h"
#include "game/ALL.h"
#include "game/SCORE.h"
#include "game/tags.h"
#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_registry.h"
#include "player/GG.h"

namespace {
constexpr float kDamping = 0.99f;
constexpr float kPushShare = 0.1f; // of the character's forward speed, added every step
constexpr float kSwollen = 1.5f;
constexpr std::int64_t kBuzzMs = 25;
const jr::Vec3 kHop{0, 5, 0};
} // namespace

void Fun::register_type(jr::TypeRegistry& r) {
    r.add<Fun>("Fun").field("_cur_Fun", &Fun::_cur_Fun);
}

void Fun::on_create() {
    _Rig = object().get<jr::Body>();
    if (!_Rig) jr::warn("Fun on '" + object().path() + "' has no physics body; it stays where it is");
}

void Fun::on_physics_step() {
    if (jr::Body* rig = _Rig.get()) rig->set_velocity(rig->velocity() * kDamping);
    if (swell_pending_) swell_when_clear();
}

float Fun::swollen_reach() const {
    const jr::Collider* c = object().get_in_children<jr::Collider>();
    float r = 0.5f;
    if (const auto* box = dynamic_cast<const jr::BoxCollider*>(c)) r = glm::length(box->size()) * 0.5f;
    if (const auto* ball = dynamic_cast<const jr::SphereCollider*>(c)) r = ball->radius();
    if (const auto* cap = dynamic_cast<const jr::CapsuleCollider*>(c))
        r = std::max(cap->radius(), cap->height() * 0.5f);
    const float offset = c ? glm::length(c->center()) : 0.0f;
    return (r + offset) * kSwollen;
}

void Fun::swell_when_clear() {
    // NOTE: swelling while the front trigger is still within the swollen size's reach put the body
    // straight back into it: it flipped between sizes every few frames, buzzing each time.
    if (jr::PhysicsWorld* world = scene().service<jr::PhysicsWorld>()) {
        world->overlap_sphere(transform().position(), swollen_reach(), near_);
        for (const jr::Collider* c : near_)
            if (c->object().name == tag::GG_Trig) return;
    }
    swell_pending_ = false;
    touching_ = false;
    transform().set_local_scale({kSwollen, kSwollen, kSwollen});
}

void Fun::on_trigger_enter(jr::Collider& other) {
    const ALL* all = ALL::_.get();
    const GG* gg = GG::_.get();
    if (!all || !gg) return;
    if (gg->transform().position().z > all->_f_Finish || other.object().name != tag::GG_Trig) return;
    swell_pending_ = false;
    // Back into the trigger before the body got clear of it: the same touch, not a new one.
    if (touching_) return;
    touching_ = true;
    transform().set_local_scale({1, 1, 1});
    if (VibrationController* vc = VibrationController::_.get()) vc->AndroidCustomVibrationDuration(kBuzzMs);
    if (!_b_score) return;
    _b_score = false;
    if (jr::Body* rig = _Rig.get()) rig->set_constraints(jr::Body::kFreezeNone);
    if (SCORE* score = SCORE::_.get()) score->fn_SCORE(1, transform().position());
}

void Fun::on_trigger_stay(jr::Collider& other) {
    if (other.object().name != tag::GG_Trig_Back) return;
    jr::Body* rig = _Rig.get();
    const GG* gg = GG::_.get();
    if (!rig || !gg || !gg->_Rig) return;
    // NOTE: only the size of the character's forward speed counts, so backing into a body shoves
    // it forward too.
    const float vz = gg->_Rig->velocity().z;
    rig->set_velocity(rig->velocity() + jr::kForward * (std::fabs(vz) * kPushShare));
}

void Fun::on_trigger_exit(jr::Collider& other) {
    if (other.object().name != tag::GG_Trig) return;
    swell_pending_ = true;
    swell_when_clear();
}

void Fun::on_contact_begin(const jr::Contact& contact) {
    if (contact.other->object().name != tag::LF) return;
    if (jr::Body* rig = _Rig.get()) rig->add_force(kHop, jr::ForceMode::VelocityChange);
}
