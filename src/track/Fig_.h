#pragma once
// A figure: a physics body carrying a colour number. Its kinds Fig_A and Fig_B name their objects
// after themselves, which is what a colour zone (Palitra) compares with the kind it accepts. A
// zone accepts a figure of its kind once and destroys the rest; the finish collider removes figures.
#include "platform/scene/behaviour.h"

namespace jr {
class Body;
template <class C> class TypeBuilder;
} // namespace jr

class Fig_ : public jr::Behaviour {
  public:
    /// The body on this object, found at creation.
    jr::Ref<jr::Body> _Rig;
    /// Colour number, recorded by the zone that accepts the figure.
    int _n_color = 0;
    /// A colour zone has accepted this figure.
    bool _b_score = false;

    /// Finds the body; a kind runs this first and then names its object.
    void on_create() override;

    /// Registers "Fig_", a figure that keeps the name its object was given.
    static void register_type(jr::TypeRegistry& r);
    /// Adds the figure's authored fields to the registration of `Kind`.
    template <class Kind> static void add_fields(jr::TypeBuilder<Kind>&& b) {
        b.field("_n_color", &Fig_::_n_color).field("_b_score", &Fig_::_b_score);
    }
};
