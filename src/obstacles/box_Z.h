#pragma once
// A box that hops up and back toward the player when struck: each contact frees every axis and kicks
// it with a force of (0, 333, -222) over one physics step, always when the player's "GG" collider
// struck it, otherwise for 33 draws of 100. Its speed never exceeds 15 units per second.
#include "obstacles/box_.h"

class box_Z : public box_ {
  public:
    void on_create() override;
    void on_contact_begin(const jr::Contact& contact) override;
    void on_physics_step() override;

    static void register_type(jr::TypeRegistry& r);
};
