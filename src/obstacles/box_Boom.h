#pragma once
// An exploding box. It lands at a random heading, tipped 30° forward, and goes off when it touches
// the player's "GG" collider or any other box (the track alone leaves it be), or when anything else
// destroys it. The blast leaves a copy of `_trn_Area` scaled to the blast's diameter under the level
// root, pays every caught box's unpaid points visibly at that box, and destroys every box within
// 2.4 units, so neighbouring exploding boxes go off in a chain. Nothing happens while the game
// manager tears a level down.
//
//   {"type": "box_Boom", "_trn_Area": "@Blast", "_score": 3}

#include "obstacles/box_.h"

class box_Boom : public box_ {
  public:
    /// Blast marker spawned where the box explodes.
    jr::Ref<jr::SceneObject> _trn_Area;

    void on_create() override;
    void on_contact_begin(const jr::Contact& contact) override;
    void on_destroy() override;

    static void register_type(jr::TypeRegistry& r);

  private:
    /// Blast radius in world units.
    float _f_Radius_Boom = 2.4f;
};
