// Destruction calls that change the tree of the object being destroyed.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/scene/scene.h"
#include "recorder.h"

using jr::test::calls;
using jr::test::Recorder;

namespace {

TEST(Destruction, AnObjectMovedUnderTheDyingOneByItsDestructionCallGoesWithIt) {
    // Reparents the stray while its new parent is already being destroyed, so the set of objects
    // to remove grows during the removal.
    struct Adopter : jr::Behaviour {
        jr::SceneObject* stray = nullptr;
        void on_destroy() override { stray->set_parent(&object(), false); }
    };
    calls().clear();
    jr::Scene scene;
    jr::SceneObject& dying = scene.create("dying");
    jr::SceneObject& stray = scene.create("stray");
    stray.add<Recorder>().tag = "stray";
    dying.add<Adopter>().stray = &stray;
    scene.destroy(dying);
    // Destruction takes effect within this frame, so the checks come after it.
    scene.frame(0.01f);
    EXPECT_NE(std::find(calls().begin(), calls().end(), "stray.destroy"), calls().end());
    EXPECT_EQ(scene.find("stray"), nullptr);
    // Neither the adopter nor the stray's recorder may stay registered.
    EXPECT_EQ(scene.behaviour_count(), 0u);
}

TEST(Destruction, ABehaviourWokenByADestructionCallOutsideIsLeftAlone) {
    struct Waker : jr::Behaviour {
        jr::SceneObject* sleeper = nullptr;
        void on_destroy() override { sleeper->set_active(true); }
    };
    calls().clear();
    jr::Scene scene;
    jr::SceneObject& dying = scene.create("dying");
    jr::SceneObject& sleeper = scene.create("sleeper");
    sleeper.set_active(false);
    // Added to an inactive object, the recorder has not run on_create yet, so its tag is in place
    // before the first call is recorded.
    sleeper.add<Recorder>().tag = "sleeper";
    dying.add<Waker>().sleeper = &sleeper;
    scene.destroy(dying);
    scene.frame(0.01f);
    // Seeing the create call proves that the waker really ran; without it the two checks below
    // would pass for nothing.
    EXPECT_NE(std::find(calls().begin(), calls().end(), "sleeper.create"), calls().end());
    EXPECT_EQ(std::find(calls().begin(), calls().end(), "sleeper.destroy"), calls().end());
    EXPECT_NE(scene.find("sleeper"), nullptr);
}

} // namespace
