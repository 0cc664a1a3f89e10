/*
 * Checks what DEST_CUBE clears out of its volume, once as a trigger that loose pieces sit in and
 * once as a solid box that a body touches. Each table row builds its own scene, lets the physics
 * run briefly and then reads heights, because a cleared object is moved up to y = 100 and stays in
 * the scene. The object's name decides whether it goes up and how much goes with it.
 */
#include <gtest/gtest.h>

#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "track/DEST_CUBE.h"
#include "track_scene.h"

namespace {

using track_test::TrackScene;

/// A clean-up volume at the origin under the level root: a kinematic body with a 2-unit box.
jr::SceneObject& add_volume(TrackScene& t, bool trigger) {
    jr::SceneObject& cube = t.scene.create("Cleaner", t.level);
    cube.add<jr::Body>().set_kinematic(true);
    auto& box = cube.add<jr::BoxCollider>();
    box.set_size({2, 2, 2});
    box.set_trigger(trigger);
    cube.add<DEST_CUBE>();
    return cube;
}

// Parent moves the holder and so carries the piece along; Itself leaves the holder at 0.
enum class Lifted { Nothing, Itself, Parent };

struct Entry {
    const char* name;
    bool directly_under_level_root;
    Lifted lifted;
    friend void PrintTo(const Entry& e, std::ostream* os) {
        *os << '"' << e.name << '"' << (e.directly_under_level_root ? " under the level root" : "");
    }
};

class DestCubeTrigger : public ::testing::TestWithParam<Entry> {};

TEST_P(DestCubeTrigger, LiftsPickUpsThemselvesAndHazardsWhole) {
    const Entry& e = GetParam();
    TrackScene t(0, 0);
    add_volume(t, true);
    jr::SceneObject& holder = e.directly_under_level_root ? *t.level : t.scene.create("Hazard", t.level);
    jr::SceneObject& piece = t.scene.create(e.name, &holder);
    // With a radius of 0.3 the sphere spans x 0.2 to 0.8, wholly inside the volume, whose half
    // width is 1.
    piece.transform().set_position({0.5f, 0, 0});
    piece.add<jr::SphereCollider>().set_radius(0.3f);
    t.run(3);

    const float piece_y = piece.transform().position().y;
    const float holder_y = holder.transform().position().y;
    switch (e.lifted) {
    case Lifted::Nothing:
        EXPECT_EQ(piece_y, 0);
        EXPECT_EQ(holder_y, 0);
        break;
    case Lifted::Itself:
        EXPECT_EQ(piece_y, 100);
        EXPECT_EQ(holder_y, 0);
        break;
    case Lifted::Parent:
        EXPECT_EQ(holder_y, 100);
        EXPECT_EQ(piece_y, 100);
        break;
    }
    EXPECT_EQ(t.level->transform().position().y, 0) << "the level itself never goes up";
    EXPECT_EQ(piece.name, e.name) << "a lifted piece keeps its name";
    // The flag doubles as the expected warning, so a new row placed under the root must be one
    // that logs it.
    EXPECT_EQ(t.log.warned("not on a child of its hazard"), e.directly_under_level_root);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DestCubeTrigger,
    ::testing::Values(Entry{"Mani", false, Lifted::Itself}, Entry{"Fuel", false, Lifted::Itself},
                      Entry{"Rubin", false, Lifted::Itself}, Entry{"Kill", false, Lifted::Parent},
                      // a misbuilt hazard must not take the whole level away
                      Entry{"Kill", true, Lifted::Itself}, Entry{"Doska", false, Lifted::Nothing},
                      Entry{"mani", false, Lifted::Nothing}));

struct Hit {
    const char* name;
    bool collider_on_child; // the named collider sits on a child of the body's object
    bool lifted;
    friend void PrintTo(const Hit& h, std::ostream* os) {
        *os << '"' << h.name << '"' << (h.collider_on_child ? " on a child" : "");
    }
};

class DestCubeContact : public ::testing::TestWithParam<Hit> {};

TEST_P(DestCubeContact, ABoardThatTouchesItGoesUpWithItsBody) {
    const Hit& h = GetParam();
    TrackScene t(0, 0);
    add_volume(t, false);
    jr::SceneObject& plank = t.scene.create(h.collider_on_child ? "Plank" : h.name, t.level);
    // The box is 1 wide, so it spans x 0.7 to 1.7 and cuts 0.3 into the volume's face at x = 1.
    plank.transform().set_position({1.2f, 0, 0});
    // Without gravity an untouched plank stays at y = 0, so a change of height comes from the
    // volume.
    plank.add<jr::Body>().set_use_gravity(false);
    jr::SceneObject& shape = h.collider_on_child ? t.scene.create(h.name, &plank) : plank;
    shape.add<jr::BoxCollider>().set_size({1, 0.5f, 1});
    t.run(3);

    // The body's object is read even when the named collider is its child: that object is the one
    // that must rise.
    const float y = plank.transform().position().y;
    if (h.lifted)
        EXPECT_NEAR(y, 100, 0.01f);
    else
        EXPECT_NEAR(y, 0, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Names, DestCubeContact,
                         ::testing::Values(Hit{"Doska", false, true}, Hit{"Doska", true, true},
                                           Hit{"Mani", false, false}));

} // namespace
