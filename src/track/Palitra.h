#pragma once
// A colour zone: accepts figures of one kind (those whose object is named `_name_color`) and
// destroys everything else that reaches it.
//
//   a figure enters its trigger     accepted once: its colour number is recorded, and after a
//                                   random 0-0.5 s it pays one point (one unit ahead of where it
//                                   entered) and is destroyed; anything else that is a figure is
//                                   destroyed after a random 0-0.5 s
//   a figure touches its collider   accepted once: one point at once, its colour number recorded
//                                   only short of the finish, destroyed unless _b_destroy is off;
//                                   any other figure is destroyed at once
//   anything stays in contact       destroyed at once unless its name is `_name_color`, figure or not
//
// NOTE: the last rule spares nothing by kind, so a solid zone must be out of the player's reach.
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"

class Palitra : public jr::Behaviour {
  public:
    /// Name of the figures this zone accepts ("Fig_A", "Fig_B").
    std::string _name_color;
    /// Destroy a figure accepted through a contact.
    bool _b_destroy = true;

    void on_trigger_enter(jr::Collider& other) override;
    void on_contact_begin(const jr::Contact& contact) override;
    void on_contact_stay(const jr::Contact& contact) override;

    /// Waits `_t_destroy` seconds, pays `_delta_score` one unit ahead of `_v_Pos`, then destroys
    /// `_trn` if it is still there.
    jr::Seq ie_Score(jr::Ref<jr::SceneObject> _trn, float _t_destroy, float _delta_score, jr::Vec3 _v_Pos);

    static void register_type(jr::TypeRegistry& r);
};
