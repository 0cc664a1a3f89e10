/*
 * Assembles the scene with the manager first, because the finish and level are then stored in it,
 * and reads popups and vibrations back as plain values for comparison.
 */
#include "track/pushables_scene.h"

namespace push_test {

PushScene::PushScene(jr::Vec3 gravity) : TestScene({.gravity = gravity, .frame_time = std::nullopt}) {
    add_manager(jr::test::Manager::Dormant);
    all->_f_Finish = kFinish;
    level_data = &scene.create("Level 1").add<Level>();
    all->_Level = level_data;

    popup = &make_template("Popup");
    add_score(popup);
    colours = &scene.create("Colours").add<SCORE_COLOR>();
    add_haptics_controller();

    jr::SceneObject& player = scene.create("Player");
    // Switched off before GG is added, so it does not wake; its body and the static GG::_, which
    // the newest scene takes over, are therefore set by hand.
    player.set_active(false);
    gg = &player.add<GG>();
    player_body = &player.add<jr::Body>();
    gg->_Rig = player_body;
    GG::_ = gg;

    frame();
}

std::vector<jr::Vec3> PushScene::popups() const {
    std::vector<jr::Vec3> out;
    for (const jr::SceneObject* o : level_children("Popup")) out.push_back(o->transform().position());
    return out;
}

std::vector<std::int64_t> PushScene::buzzes() const {
    std::vector<std::int64_t> out;
    for (const jr::HapticRequest& r : haptics.requests()) out.push_back(r.ms);
    return out;
}

} // namespace push_test
