#pragma once
// A figure of kind B: names its object "Fig_B" at creation.
#include "track/Fig_.h"

class Fig_B : public Fig_ {
  public:
    void on_create() override;

    static void register_type(jr::TypeRegistry& r);
};
