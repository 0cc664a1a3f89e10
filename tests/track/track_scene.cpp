/*
 * Sets up the level counters and piece templates, then lets a test add a floor or a generator that
 * takes its prefabs from those templates.
 */
#include "track/track_scene.h"

#include <string>

#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"

namespace track_test {

TrackScene::TrackScene(int level_number, float finish, Boards boards) {
    add_manager(jr::test::Manager::Dormant, "LEVEL " + std::to_string(level_number));
    all->_lvl_N = level_number;
    all->_f_Finish = finish;

    board = &make_template("Ter");
    // The box is 0.5 high and centred on the board's origin, which puts its top at +0.25; Hollow
    // boards get no collider.
    if (boards == Boards::Solid) board->add<jr::BoxCollider>().set_size({1, 2 * kBoardHalfHeight, 1});
    hazard = &make_template("KillPiece");
    scene.create("Kill", hazard);
    coin = &make_template("Coin");
    scene.create("Disc", coin).add<jr::MeshRenderer>(); // drawn by a part, as coins are
    fuel = &make_template("Can");
}

jr::SceneObject& TrackScene::add_floor(float top, float width) {
    // A finish of 100 gives a slab 110 long centred at z = 55, so it runs from 0 to 110.
    const float length = all->_f_Finish + 10;
    return add_ground({.top = top, .width = width, .length = length, .z = length / 2, .name = "Track"});
}

GEN& TrackScene::add_generator() {
    GEN& gen = scene.create("Generator", level).add<GEN>();
    gen._pref_Ter = board;
    gen._pref_Kill = hazard;
    gen._pref_Mani = coin;
    gen._pref_mat_Mani = &coin_material;
    gen._pref_Fuel = fuel;
    return gen;
}

} // namespace track_test
