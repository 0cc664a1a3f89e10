#pragma once
// A lethal box: when the player's "LF" collider touches it, the player character is removed and the
// game manager plays its defeat (once, however many lethal boxes are touched at the same moment).
// Any other contact only pays its points.
#include "obstacles/box_.h"

class box_Kill : public box_ {
  public:
    void on_create() override;
    void on_contact_begin(const jr::Contact& contact) override;

    static void register_type(jr::TypeRegistry& r);
};
