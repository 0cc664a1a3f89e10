#pragma once
// An obstacle box: a scene object with a physics body, a collider and one behaviour of this family.
// The first contact of any kind pays its `_score` once, shown as a "+N" popup at the box, or, with
// `_b_score_only_GG`, shown only when the player's "GG" collider made that contact and added
// silently otherwise. With `_life` above -1 each contact asks for the box to go `_life` seconds
// later (the first request wins). Boxes sit on the "Ignore Raycast" layer so track rays pass them.
//
//   {"type": "box_", "_score": 5, "_life": 0, "_b_score_only_GG": true}
//
// Variants override on_create / on_contact_begin / on_destroy and call the base first.
#include "platform/scene/behaviour.h"

namespace jr {
class Body;
class Collider;
} // namespace jr

class box_ : public jr::Behaviour {
  public:
    /// The physics body on the box's own object, found at creation.
    jr::Ref<jr::Body> _Rig;
    /// The box still holds its points.
    bool _b_Score = true;
    /// Seconds from a contact to the box's destruction; -1 or below: contacts never destroy it.
    float _life = -1;
    /// Points paid; 0 or less pays nothing.
    int _score = 0;
    /// Show the points only when the player's "GG" collider pays them; add them silently otherwise.
    bool _b_score_only_GG = false;

    void on_create() override;
    void on_contact_begin(const jr::Contact& contact) override;

    /// Takes the unpaid points: true once, when the box holds at least one.
    bool take_points();

    /// The box a collider belongs to (on the collider's object or its body's object), or nullptr.
    static box_* of(const jr::Collider& collider);

    static void register_type(jr::TypeRegistry& r);
};
