#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "recorder.h"

using jr::test::calls;
using jr::test::Recorder;

namespace {

class Lifecycle : public ::testing::Test {
  protected:
    void SetUp() override {
        // The list outlives each test, so entries from an earlier one would otherwise remain.
        calls().clear();
        scene.time().set_step_length(1.0f / 60.0f);
    }
    jr::Scene scene;
};

TEST_F(Lifecycle, CreationEnableStartThenFrameOrder) {
    auto& o = scene.create("o");
    auto& r = o.add<Recorder>();
    // On an active object both calls happen inside add(), before a tag could be set, hence the
    // default "r".
    EXPECT_EQ(calls(), (std::vector<std::string>{"r.create", "r.enable"}));
    calls().clear();
    scene.frame(1.0f / 60.0f);
    // Start waits for the first frame. The frame is exactly as long as a step, so one physics step
    // runs.
    EXPECT_EQ(calls(), (std::vector<std::string>{"r.start", "r.step", "r.frame", "r.late"}));
    calls().clear();
    r.set_enabled(false);
    r.set_enabled(true);
    o.set_active(false);
    // Deactivating the object disables its behaviours just as switching off the behaviour itself
    // does.
    EXPECT_EQ(calls(), (std::vector<std::string>{"r.disable", "r.enable", "r.disable"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnlyWhenActivatedAndBehavioursRunInCreationOrder) {
    auto& parent = scene.create("p");
    parent.set_active(false);
    auto& a = scene.create("a", &parent);
    a.add<Recorder>().tag = "a"; // tag set after create: the object is inactive, so nothing ran yet
    auto& b = scene.create("b");
    b.add<Recorder>();
    calls().clear();
    parent.set_active(true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"a.create", "a.enable"}));
    calls().clear();
    scene.frame(1.0f / 60.0f);
    // b was created first, so it is called first.
    EXPECT_EQ(calls(), (std::vector<std::string>{"r.start", "a.start", "r.step", "a.step", "r.frame",
                                                 "a.frame", "r.late", "a.late"}));
}

// The per-step and per-frame calls a class leaves as Behaviour's are not made: one overridden in a
// base in between still is, and every call of a behaviour attached without its class known.
struct LateOnly : jr::Behaviour {
    void on_late_frame() override { calls().push_back("late-only.late"); }
};
struct StepAndLate : LateOnly {
    void on_physics_step() override { calls().push_back("step-and-late.step"); }
};

TEST_F(Lifecycle, OnlyTheStepAndFrameCallsAClassOverridesAreMadeInCreationOrder) {
    auto& o = scene.create("o");
    o.add<StepAndLate>();
    o.attach(std::make_unique<Recorder>()); // its class unknown: every call is made
    o.add<LateOnly>();
    calls().clear();
    scene.frame(1.0f / 60.0f);
    EXPECT_EQ(calls(), (std::vector<std::string>{"r.start", "step-and-late.step", "r.step", "r.frame",
                                                 "late-only.late", "r.late", "late-only.late"}));
}

struct Framed : jr::Behaviour {
    std::string name;
    void on_frame() override { calls().push_back(name + ".frame"); }
};
struct Stepped : Framed {
    void on_physics_step() override { calls().push_back(name + ".step"); }
};

TEST_F(Lifecycle, StepAndFrameCallsStayInCreationOrderAcrossDestructionsAndLateComers) {
    scene.create("a").add<Framed>().name = "a";
    std::vector<jr::SceneObject*> doomed;
    for (int i = 0; i < 100; ++i) {
        jr::SceneObject& d = scene.create("doomed");
        d.add<Framed>().name = "doomed";
        d.add<jr::Behaviour>(); // makes no call
        doomed.push_back(&d);
    }
    jr::SceneObject& b = scene.create("b");
    b.add<Stepped>().name = "b";
    for (jr::SceneObject* d : doomed) scene.destroy(*d);
    scene.frame(1.0f / 60.0f); // the doomed are gone at its end, and the lists close up
    scene.create("c").add<Stepped>().name = "c";
    calls().clear();
    scene.frame(1.0f / 60.0f);
    EXPECT_EQ(calls(), (std::vector<std::string>{"b.step", "c.step", "a.frame", "b.frame", "c.frame"}));
    scene.destroy(b);
    scene.frame(1.0f / 60.0f);
    calls().clear();
    scene.frame(1.0f / 60.0f);
    EXPECT_EQ(calls(), (std::vector<std::string>{"c.step", "a.frame", "c.frame"}));
}

TEST_F(Lifecycle, PhysicsStepsFollowScaledTimeAndStepLengthChanges) {
    auto& o = scene.create("o");
    o.add<Recorder>();
    scene.time().set_step_length(0.01f);
    // Runs one frame of the given length and returns how many physics steps it contained.
    auto steps_in = [&](float dt) {
        calls().clear();
        scene.frame(dt);
        return std::count(calls().begin(), calls().end(), "r.step");
    };
    EXPECT_EQ(steps_in(0.05f), 5);
    scene.time().set_time_scale(0.2f);
    scene.time().set_step_length(0.004f);
    // 0.1 × 0.2 = 0.02 s, and 0.02 / 0.004 gives 5 steps.
    EXPECT_EQ(steps_in(0.1f), 5); // 0.02 s of scaled time
    scene.time().set_time_scale(1);
    // 1/3 s divided by 0.004 is 83.3, so 83 whole steps run instead of the 2500 that 10 s would
    // need.
    EXPECT_EQ(steps_in(10.0f), 83); // clamped to 1/3 s of scaled time (+ the leftover)
}

TEST_F(Lifecycle, FrameTimeReadsAsStepLengthInsideAStep) {
    struct Probe : jr::Behaviour {
        // A time is never negative, so -1 would reveal a callback that did not run.
        float in_step = -1, in_frame = -1;
        void on_physics_step() override { in_step = scene().time().delta(); }
        void on_frame() override { in_frame = scene().time().delta(); }
    };
    auto& p = scene.create("o").add<Probe>();
    scene.time().set_step_length(0.02f);
    scene.time().set_time_scale(0.5f);
    // Scaled to 0.05 s, the frame is long enough for at least one step of 0.02 s.
    scene.frame(0.1f);
    EXPECT_FLOAT_EQ(p.in_step, 0.02f);
    EXPECT_FLOAT_EQ(p.in_frame, 0.05f);
    EXPECT_FLOAT_EQ(scene.time().unscaled_delta(), 0.1f);
}

TEST_F(Lifecycle, DestroyAtEndOfFrameWithChildrenAndDelayed) {
    auto& root = scene.create("root");
    root.add<Recorder>().tag = "root";
    auto& child = scene.create("child", &root);
    child.add<Recorder>().tag = "child";
    auto& later = scene.create("later");
    later.add<Recorder>().tag = "later";
    // These references turn false once their target is gone, so they can be tested after the
    // destruction where a plain pointer would dangle.
    jr::Ref<jr::SceneObject> rc(&child), rl(&later);
    jr::Ref<Recorder> rrec(root.get<Recorder>());
    scene.frame(0.01f);
    calls().clear();

    scene.destroy(root);
    scene.destroy(later, 0.5f);
    EXPECT_TRUE(rc); // still there until the end of the frame
    scene.frame(0.01f);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rrec);
    EXPECT_TRUE(rl);
    // Only the presence of the calls is checked, not their order.
    for (const char* c : {"root.disable", "child.disable", "root.destroy", "child.destroy"})
        EXPECT_NE(std::find(calls().begin(), calls().end(), c), calls().end()) << c;
    // With the frame above this makes 0.31 s, short of the 0.5 s delay; the next 30 frames bring
    // it to 0.61 s.
    for (int i = 0; i < 30; ++i) scene.frame(0.01f);
    EXPECT_TRUE(rl);
    for (int i = 0; i < 30; ++i) scene.frame(0.01f);
    EXPECT_FALSE(rl);
}

TEST_F(Lifecycle, DestructionCallsMaySpawnAndDestroy) {
    struct Spawner : jr::Behaviour {
        // Adds an object to the scene while another is being removed from it; the new one must
        // survive.
        void on_destroy() override { scene().create("debris"); }
    };
    auto& o = scene.create("o");
    o.add<Spawner>();
    scene.destroy(o);
    scene.frame(0.01f);
    EXPECT_NE(scene.find("debris"), nullptr);
    EXPECT_EQ(scene.find("o"), nullptr);
}

TEST_F(Lifecycle, QuitCallsEveryBehaviourThenDestroys) {
    scene.create("a").add<Recorder>().tag = "a";
    scene.create("b").add<Recorder>().tag = "b";
    calls().clear();
    scene.quit();
    // Every quit call comes before the first disable, so a behaviour can still reach the others
    // while quitting. After that each object is disabled and destroyed in turn.
    EXPECT_EQ(calls(), (std::vector<std::string>{"a.quit", "b.quit", "a.disable", "a.destroy", "b.disable",
                                                 "b.destroy"}));
    EXPECT_TRUE(scene.quit_requested());
    EXPECT_EQ(scene.root_count(), 0u);
}

TEST_F(Lifecycle, ReloadDestroysEverythingAndLoadsAfresh) {
    int loads = 0;
    // The loader fills the scene it is handed and puts the index into the object's name, which
    // shows below that the index arrived.
    scene.set_scene_loader([&](jr::Scene& s, int index) {
        ++loads;
        s.create("loaded " + std::to_string(index)).add<Recorder>();
    });
    scene.create("old").add<Recorder>().tag = "old";
    scene.load_scene(1);
    EXPECT_NE(scene.find("old"), nullptr); // deferred to the end of the frame
    scene.frame(0.01f);
    EXPECT_EQ(scene.find("old"), nullptr);
    EXPECT_NE(scene.find("loaded 1"), nullptr);
    EXPECT_EQ(loads, 1);
}

} // namespace
