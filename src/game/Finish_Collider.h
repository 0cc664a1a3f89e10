#pragma once
// Removes figures at the finish: a figure (Fig_) that touches this collider is destroyed with its
// body; anything else bounces off as the physics decides.
#include "platform/scene/behaviour.h"

class Finish_Collider : public jr::Behaviour {
  public:
    void on_contact_begin(const jr::Contact& contact) override;

    static void register_type(jr::TypeRegistry& r);
};
