#pragma once
// A sound that loops while its object is active in the scene: the rocket's roar rides on the flame,
// so it sounds exactly while the flame shows, whoever lights or puts it out.
#include <string>

#include "platform/scene/behaviour.h"

class fx_Snd_Loop : public jr::Behaviour {
  public:
    /// The sound's name (a file of assets/sounds without ".wav").
    std::string _snd;

    void on_enable() override;
    void on_disable() override;

    static void register_type(jr::TypeRegistry& r);
};
