/*
 * Assembles a small scene for a test and steps it. The constructor registers the types and
 * attaches physics, input and haptics; the add calls then create objects and leave pointers to
 * several of them in public fields. add_manager() sets the level root, so it has to run before
 * level_children() and before colliders that should sit under that root.
 */
#include "support/test_scene.h"

#include <memory>

#include "effects/VibrationController.h"
#include "game/ALL.h"
#include "game/CONFET.h"
#include "game/SCORE.h"
#include "platform/ui/ui_group.h"
#include "support/all_types.h"

namespace jr::test {

TestScene::TestScene(TestSceneOptions options) : frame_time_(options.frame_time) {
    register_all_types();
    if (options.physics) {
        world.emplace(scene);
        if (options.gravity) world->set_gravity(*options.gravity);
    }
    scene.set_service<Input>(&input);
    scene.set_service<Haptics>(&haptics);
}

ALL& TestScene::add_manager(Manager mode, const std::string& level_name) {
    UIGroup* select = nullptr;
    UIGroup* again = nullptr;
    if (mode == Manager::AtSelect) {
        // The select panel stays open, so the level loop waits there; the defeat panel and the
        // confetti are what its defeat sequence shows.
        SceneObject& canvas = scene.create("Canvas");
        select = &scene.create("Select", &canvas).add<UIGroup>();
        SceneObject& again_obj = scene.create("Again", &canvas);
        again_obj.set_active(false);
        again = &again_obj.add<UIGroup>();
        scene.create("Confetti").add<CONFET>();
    }
    SceneObject& manager = scene.create("ALL");
    // Inactive while its fields are filled in, so that it does not wake half set up; only the
    // AtSelect mode activates it at the end.
    manager.set_active(false);
    all = &manager.add<ALL>();
    level = &scene.create(level_name);
    all->_cur_LEVEL = level;
    if (mode == Manager::Dormant) {
        // NOTE: an inactive manager never wakes, so the class-level handle the others read is set here.
        ALL::_ = all;
        return *all;
    }
    all->_cg_Select = select;
    all->_cg_Again = again;
    all->_f_Finish = 1000;
    manager.set_active(true);
    return *all;
}

SCORE& TestScene::add_score(SceneObject* popup) {
    SceneObject& counter = scene.create("Score");
    // The same order as for the manager: the counter wakes only once its value and popup parent
    // are set.
    counter.set_active(false);
    score = &counter.add<SCORE>();
    score->_real = 0;
    score->_par_Score = popup;
    counter.set_active(true);
    return *score;
}

void TestScene::add_haptics_controller() {
    scene.create("Haptics").add<VibrationController>();
}

Camera& TestScene::add_camera_rig(Vec3 rig_position, Vec3 camera_euler) {
    rig = &scene.create("Rig");
    rig->transform().set_position(rig_position);
    SceneObject& camera = scene.create("Camera", rig);
    camera.transform().set_local_euler(camera_euler);
    return camera.add<Camera>();
}

SceneObject& TestScene::make_template(std::string name) {
    return scene.add_template(std::make_unique<SceneObject>(scene, std::move(name)));
}

SceneObject& TestScene::add_ground(const Ground& g) {
    SceneObject& o = scene.create(g.name, g.parent);
    // The box is one unit high and centred on its object, so the centre lies half a unit below the
    // top: with top 0 it spans y from -1 to 0.
    o.transform().set_position({0, g.top - 0.5f, g.z});
    o.add<BoxCollider>().set_size({g.width, 1, g.length});
    return o;
}

BoxCollider& TestScene::add_collider(const char* name, Vec3 at, Vec3 size, bool trigger) {
    SceneObject& o = scene.create(name, level);
    o.transform().set_position(at);
    auto& c = o.add<BoxCollider>();
    c.set_size(size);
    c.set_trigger(trigger);
    return c;
}

// An explicit length wins, then the one from the options. With neither, the scene's step length is
// read anew for each frame, so a test sees changes made to it while running.
float TestScene::frame_length(std::optional<float> dt) const {
    if (dt) return *dt;
    return frame_time_ ? *frame_time_ : scene.time().step_length();
}

void TestScene::frame(std::optional<float> dt) {
    // Goes through the template with no events, so the input still begins a new frame.
    frame([] {}, dt);
}

void TestScene::frames(int n, std::optional<float> dt) {
    for (int i = 0; i < n; ++i) frame(dt);
}

// Looks at direct children only and needs a level root, so add_manager() has to come first.
std::vector<SceneObject*> TestScene::level_children(std::string_view name) const {
    std::vector<SceneObject*> out;
    for (std::size_t i = 0; i < level->child_count(); ++i)
        if (level->child(i)->name == name) out.push_back(level->child(i));
    return out;
}

} // namespace jr::test
