#pragma once
// A loose body on the track that the player character plays with. It waits, held by its authored
// axis locks, until the character's front trigger "GG_Trig *" reaches it short of the finish: the
// first touch pays one point, frees every axis and buzzes for 25 ms (later touches only buzz).
// Afterwards it is shoved forward while it sits in the back trigger "GG_Trig_Back", hops when the
// character's "LF" collider strikes it, loses 1 % of its speed every physics step, and swells to
// 1.5 once the front trigger has left it (back to 1 when the front trigger enters again). A touch
// lasts until the body, at its swollen size, is clear of the front trigger: one touch, one buzz and
// one swelling.
//
// Needs a physics body on its own object, and a collider there or below it.
#include <vector>

#include "game/tags.h"
#include "platform/content/curve.h"
#include "platform/scene/behaviour.h"

namespace jr {
class Body;
class Collider;
} // namespace jr

class Fun : public jr::Behaviour {
  public:
    Fun() { hear_stays_only_from(tag::GG_Trig_Back); }

    /// Authored; nothing evaluates it.
    jr::Curve _cur_Fun;
    /// The body on this object, found at creation.
    jr::Ref<jr::Body> _Rig;

    void on_create() override;
    void on_physics_step() override;
    void on_trigger_enter(jr::Collider& other) override;
    void on_trigger_stay(jr::Collider& other) override;
    void on_trigger_exit(jr::Collider& other) override;
    void on_contact_begin(const jr::Contact& contact) override;

    static void register_type(jr::TypeRegistry& r);

  private:
    /// Swells unless the front trigger is within reach of the swollen body; then it stays pending.
    void swell_when_clear();
    /// Radius round the body's origin that the swollen shape reaches.
    float swollen_reach() const;

    /// The point is still to be paid.
    bool _b_score = true;
    /// A touch of the front trigger is going on (from its entry until the body swells).
    bool touching_ = false;
    /// The front trigger left; the body swells as soon as it is clear of it.
    bool swell_pending_ = false;
    std::vector<jr::Collider*> near_; // reused by every check
};
