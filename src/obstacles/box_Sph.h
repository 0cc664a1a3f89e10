#pragma once
// A rolling box: locked like box_Grav from its first contact on (see axis_lock.h), and losing 2 % of
// its velocity every physics step, so it settles by itself. Keeps its authored name.
#include "obstacles/box_.h"

class box_Sph : public box_ {
  public:
    void on_contact_begin(const jr::Contact& contact) override;
    void on_physics_step() override;

    static void register_type(jr::TypeRegistry& r);
};
