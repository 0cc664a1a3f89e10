#pragma once
// The bounce pad the player draws. Every press puts the game in slow motion (time scale 0.2, physics
// step 0.004 s); a press on a surface named "Ray" also fixes the pad's anchor there. While the button
// is held the pad stretches from the anchor toward the pointer on that surface, the anchor keeping its
// offset from the camera rig; the release turns the pad solid with its placed look and restores
// normal speed.
//
//   pad: TRAMP {_Coll, _Coll_Back, _Ren, _Ren_Back, _mat: [drawing look, placed look]}
//   its mesh runs along local +z from the origin (the anchor), one unit long at scale 1.
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"

namespace jr {
class Collider;
class Material;
class MeshRenderer;
} // namespace jr

class TRAMP : public jr::Behaviour {
  public:
    /// The live pad.
    inline static jr::Ref<TRAMP> _;

    /// Front collider, off while drawing.
    jr::Ref<jr::Collider> _Coll;
    /// Back collider, off while drawing.
    jr::Ref<jr::Collider> _Coll_Back;
    /// Front renderer.
    jr::Ref<jr::MeshRenderer> _Ren;
    /// Back renderer.
    jr::Ref<jr::MeshRenderer> _Ren_Back;
    /// [0] the look while drawing, [1] the look of the placed pad.
    std::vector<jr::Ref<jr::Material>> _mat;

    void on_create() override;
    void on_start() override;
    void on_destroy() override;

    /// Registers "TRAMP" and its fields for content.
    static void register_type(jr::TypeRegistry& r);

  private:
    jr::Seq ie_A();

    /// Slow motion on or off: time scale and a physics step of 0.02 s of real time.
    void set_slow(bool slow);
    /// Both renderers take `_mat[index]` (when authored).
    void set_look(std::size_t index);
    void set_solid(bool solid);
    /// Casts the camera ray through the pointer; true with the hit point when it meets a "Ray" surface.
    bool pick(jr::Vec3& point) const;

  public:
    /// The same for the screen point `px` of `scene`'s main camera (the built-in player aims with it).
    static bool pick_at(jr::Scene& scene, jr::Vec2 px, jr::Vec3& point);

  private:
    /// The main camera's parent (the camera rig), or the camera's own object when it has none.
    jr::SceneObject* rig() const;

    bool drawing_ = false;
};
