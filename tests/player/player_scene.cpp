#include "player/player_scene.h"

#include <gtest/gtest.h>

#include "platform/anim/clip_library.h"
#include "platform/physics/capsule_collider.h"

namespace player_test {

PlayerScene::PlayerScene(Options o) : TestScene({.physics = o.physics}) {
    add_manager(jr::test::Manager::AtSelect);
    add_score();
    jr::SceneObject& piece_tmpl = make_template("Ter");
    jr::SceneObject& finish_obj = scene.create("Finish");
    finish_obj.set_active(false);
    finish = &finish_obj.add<FINISH>();
    finish->_pref_Ter = &piece_tmpl;
    finish_obj.set_active(true);
    joy = &scene.create("Joy").add<JOY>();
    add_haptics_controller();

    add_camera_rig();

    if (o.physics && o.ground_top) add_ground({.top = *o.ground_top, .width = 10, .length = 400, .z = 150});

    curs = &scene.create("Curs");
    curs->transform().set_position({0, 0.5f, 2});

    player = &scene.create("Player");
    player->set_active(false);
    player->transform().set_position(o.start);
    body = &player->add<jr::Body>();
    body->set_constraints(jr::Body::kFreezeRotation);
    auto& capsule = player->add<jr::CapsuleCollider>();
    capsule.set_radius(0.3f);
    capsule.set_height(1.8f);
    capsule.set_center({0, 0.9f, 0});
    collider = &capsule;
    anim = &player->add<jr::Animator>();
    jr::ClipLibrary::set_assets_dir(JETRUN_SOURCE_DIR "/assets");
    const jr::Result<const jr::ClipSet*> clips = jr::ClipLibrary::get("humanoid");
    EXPECT_EQ(clips.error(), "");
    if (clips) anim->clips = clips.value();
    anim->state = "Happy Idle";
    gauge = &scene.create("Gauge", player);
    pack = &scene.create("Pack", player);
    emitter = &scene.create("Emitter", pack);
    del_plane = &scene.create("DelPlane", player);
    gg = &player->add<GG>();
    gg->_trn_Curs = curs;
    gg->_trn_Fuel = gauge;
    gg->_trn_Roket_Emitor = emitter;
    gg->_trn_Del_Plane = del_plane;
    player->set_active(true);
}

// Keeps just the lines that begin with the prefix and cuts its five characters: "stat Run" becomes
// "Run".
std::vector<std::string> PlayerScene::states() const {
    std::vector<std::string> s;
    for (const std::string& l : log.lines)
        if (l.rfind("stat ", 0) == 0) s.push_back(l.substr(5));
    return s;
}

} // namespace player_test
