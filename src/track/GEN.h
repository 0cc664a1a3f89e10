#pragma once
// The track generator. Seeded with the level number, it lays rows of raised boards along the level
// before its first frame; one physics step later (so that clean-up volumes have lifted what they
// touch) it casts a ray down onto every lane cell and places coins, fuel pick-ups and hazards.
// Every piece is spawned under the level root ALL::_->_cur_LEVEL and goes away with it.
//
//   Row layout:  from z = 10, every 5 units while _f_Finish - 5 > z: 3-6 boards at height 1.5 or 3
//                in one of the lanes x = -1.5, -0.5, 0.5, 1.5.
//   Scan:        every unit of z over the same span, lanes left to right; a hit above y = 0 is a board.
#include <array>
#include <string_view>

#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"

namespace jr {
class Material;
class TypeRegistry;
} // namespace jr

class GEN : public jr::Behaviour {
  public:
    /// Board template, spawned as "Doska".
    jr::Ref<jr::SceneObject> _pref_Ter;
    /// Hazard template, spawned as "Kill"; its collider sits on a child so a clean-up volume lifts it whole.
    jr::Ref<jr::SceneObject> _pref_Kill;
    /// Coin template, spawned as "Mani".
    jr::Ref<jr::SceneObject> _pref_Mani;
    /// Material given to the renderer of every spawned coin.
    jr::Ref<jr::Material> _pref_mat_Mani;
    /// Fuel pick-up template, spawned as "Fuel".
    jr::Ref<jr::SceneObject> _pref_Fuel;

    GEN();

    void on_start() override;

    static void register_type(jr::TypeRegistry& r);

  private:
    /// Lateral offset (k, 0, 0) of the board row being laid.
    jr::Vec3 _v_o_Ter{0, 0, 0};
    // NOTE: _rnd_az, _v_Rnd and _v_Az are part of the generator's data, but no step of the
    // generation reads them.
    [[maybe_unused]] int _rnd_az = 0;
    [[maybe_unused]] jr::Vec3 _v_Rnd{0, 0, 0};
    /// The six axis directions: +x, -x, +y, -y, +z, -z.
    [[maybe_unused]] std::array<jr::Vec3, 6> _v_Az;

    jr::Seq ie_A();
    void lay_rows();
    void scan_lanes();
    /// Copy of `tmpl` at a world position under the level root, renamed; nullptr when it cannot be made.
    jr::SceneObject* spawn(const jr::Ref<jr::SceneObject>& tmpl, jr::Vec3 position, jr::Quat rotation,
                           std::string_view name);
    /// Pieces placed on the surface point a scan ray hit.
    void spawn_kill(jr::Vec3 surface);
    void spawn_fuel(jr::Vec3 surface);
    void spawn_coin(jr::Vec3 surface);
};
