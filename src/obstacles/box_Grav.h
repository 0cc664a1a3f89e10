#pragma once
// A box that, from its first contact on, moves only across the track and up and down and rolls only
// about z (see axis_lock.h); until then it keeps the constraints authored on its body.
#include "obstacles/box_.h"

class box_Grav : public box_ {
  public:
    void on_create() override;
    void on_contact_begin(const jr::Contact& contact) override;

    static void register_type(jr::TypeRegistry& r);
};
