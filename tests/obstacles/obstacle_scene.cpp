#include "obstacles/obstacle_scene.h"

#include "platform/physics/capsule_collider.h"
#include "platform/render/text_mesh.h"

namespace obstacle_test {

ObstacleScene::ObstacleScene() : TestScene({.frame_time = kStep}) {
    add_manager(jr::test::Manager::AtSelect);
    jr::SceneObject& popup = make_template("Popup");
    popup.add<jr::TextMesh>();
    add_score(&popup);
    floor = &add_ground({.top = 0, .width = 20, .length = 200, .z = 50, .name = "Track", .parent = level});

    // The character's behaviour lives apart from the test body, so its own movement states
    // never push that body about.
    gg = &scene.create("Character", level).add<GG>();

    player = &scene.create("Player", level);
    // The player stays inactive until its body and both colliders are in place.
    player->set_active(false);
    player->transform().set_position({0, 20, 0});
    player_body = &player->add<jr::Body>();
    player_body->set_use_gravity(false);
    player_body->set_constraints(jr::Body::kFreezeRotation);
    auto& capsule = scene.create("GG", player).add<jr::CapsuleCollider>();
    capsule.set_radius(0.3f);
    capsule.set_height(1.7f);
    capsule.set_center({0, 0.86f, 0});
    gg_collider = &capsule;
    auto& feet = scene.create("LF", player).add<jr::BoxCollider>();
    feet.set_size({0.5f, 0.5f, 0.4f});
    // The front face lies at 0.1 + 0.2 = 0.3, level with the capsule's radius.
    feet.set_center({0, 0.35f, 0.1f});
    lf_collider = &feet;
    player->set_active(true);

    // One frame lets start-up finish; clearing the log afterwards means tests count only their own
    // messages.
    frame();
    log.clear();
}

std::vector<Popup> ObstacleScene::popups() const {
    std::vector<Popup> out;
    for (const jr::SceneObject* o : level_children("Popup"))
        out.push_back({o->get<jr::TextMesh>()->text(), o->transform().position()});
    return out;
}

} // namespace obstacle_test
