#pragma once
// The clean-up volume: takes track pieces out of the course by lifting them 100 units straight up,
// without destroying them (a lifted piece keeps its name and behaviours).
//
//   contact begin with a "Doska" board            lifts the body that was hit
//   a "Rubin", "Mani" or "Fuel" collider enters   lifts that collider's object
//   a "Kill" collider enters                      lifts its parent: the whole hazard
//
// Boards are reported as contacts, so the volume (or the board) needs a physics body; pick-ups and
// hazards are reported through the volume's trigger.
#include "platform/scene/behaviour.h"

namespace jr {
class TypeRegistry;
}

class DEST_CUBE : public jr::Behaviour {
  public:
    void on_contact_begin(const jr::Contact& contact) override;
    void on_trigger_enter(jr::Collider& other) override;

    static void register_type(jr::TypeRegistry& r);
};
