#pragma once
// A gate: a trigger volume that, on the step the player's "GG" collider enters it and on every step
// it stays inside, changes the player's velocity by 3 units per second toward the gate's local -x.
// Turn the gate to choose the push: unturned it pushes left, turned 90° about y it pushes forward,
// turned -90° about z it pushes up. Anything else passes untouched.
//
//   {"name": "Gate", "euler": [0, 90, 0], "components": [{"type": "BoxCollider", "trigger": true},
//                                                     {"type": "box_Gate_Acc"}]}
#include "game/tags.h"
#include "platform/scene/behaviour.h"

class box_Gate_Acc : public jr::Behaviour {
  public:
    box_Gate_Acc() { hear_stays_only_from(tag::GG); }

    void on_trigger_enter(jr::Collider& other) override;
    void on_trigger_stay(jr::Collider& other) override;

    static void register_type(jr::TypeRegistry& r);

  private:
    void push(jr::Collider& other);
};
