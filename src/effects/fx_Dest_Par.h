#pragma once
// Debris: when its object is destroyed, throws `_kol` loose pieces out of it, each a copy of one of
// the `_pref_Par` body templates with a random speed and spin, removed `_life` seconds later. With
// `_b_mat_Parent` the pieces wear the destroyed object's look. Silent while the game manager tears a
// level down or the application quits.
//
//   {"type": "fx_Dest_Par", "_pref_Par": ["@Debris"], "_kol": 6, "_life": 1.5,
//    "_mov_ot": 2, "_mov_do": 4, "_rot_ot": -8, "_rot_do": 8}
#include <vector>

#include "platform/scene/behaviour.h"

namespace jr {
class Body;
class Material;
} // namespace jr

class fx_Dest_Par : public jr::Behaviour {
  public:
    /// Pieces take the destroyed object's material.
    bool _b_mat_Parent = true;
    /// Piece templates (each carries a physics body); one is drawn at random per piece.
    std::vector<jr::Ref<jr::Body>> _pref_Par;
    /// Pieces per burst.
    int _kol = 0;
    /// Multiplier on the launch speed.
    float _speed = 1;
    /// Seconds each piece lives.
    float _life = 0;
    /// Range of the launch speed factor.
    float _mov_ot = 0;
    float _mov_do = 0;
    /// Range of the spin about each axis, radians per second.
    float _rot_ot = 0;
    float _rot_do = 0;

    void on_destroy() override;

    /// Registers "fx_Dest_Par" and its fields for content.
    static void register_type(jr::TypeRegistry& r);

  private:
    /// The destroyed object's material, taken as the burst starts.
    jr::Ref<jr::Material> _mat;
};
