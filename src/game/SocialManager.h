#pragma once
// Initialises the social network's client when the scene starts and pauses the game while hidden.
#include "platform/scene/behaviour.h"

class SocialManager : public jr::Behaviour {
  public:
    void on_create() override;

    static void register_type(jr::TypeRegistry& r);

  private:
    void InitCallback();
    void OnHideUnity(bool isGameShown);
};
