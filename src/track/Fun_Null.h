#pragma once
// Marker: names its object "Fun_Null" at creation.
#include "platform/scene/behaviour.h"

class Fun_Null : public jr::Behaviour {
  public:
    void on_create() override;

    static void register_type(jr::TypeRegistry& r);
};
