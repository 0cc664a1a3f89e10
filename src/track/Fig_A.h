#pragma once
// A figure of kind A: names its object "Fig_A" at creation.
#include "track/Fig_.h"

class Fig_A : public Fig_ {
  public:
    void on_create() override;

    static void register_type(jr::TypeRegistry& r);
};
