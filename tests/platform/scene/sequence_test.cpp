#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "recorder.h"

using jr::test::calls;

namespace {

// A behaviour whose sequences record their progress.
class Runner : public jr::Behaviour {
  public:
    jr::Seq waits(jr::detail::WaitAwaiter w, std::string tag) {
        calls().push_back(tag + ".begin");
        co_await w;
        calls().push_back(tag + ".resumed@" + std::to_string(scene().frame_count()));
    }
    jr::Seq forever(std::string tag) {
        for (;;) {
            calls().push_back(tag);
            co_await jr::next_frame();
        }
    }
    // Stops its own owner's sequences and starts a fresh one, as a defeat path does.
    jr::Seq restart_self() {
        calls().push_back("restart.begin");
        co_await jr::next_frame();
        stop_all_sequences();
        start(forever("fresh"));
        calls().push_back("restart.rest-of-step");
        co_await jr::next_frame();
        calls().push_back("restart.MUST-NOT-RUN");
    }
    // Sleeps while its counter, counted down once per frame, stays above zero.
    jr::Seq counts_down(int* left) {
        co_await jr::frames_while(&count_down, left);
        calls().push_back("woke@" + std::to_string(scene().frame_count()));
    }
    static bool count_down(void* left) {
        calls().push_back("count");
        return --*static_cast<int*>(left) > 0;
    }
    void on_frame() override { calls().push_back("frame"); }
    void on_late_frame() override { calls().push_back("late"); }
};

class Sequences : public ::testing::Test {
  protected:
    void SetUp() override {
        calls().clear();
        scene.time().set_step_length(0.01f);
    }
    Runner& runner() {
        auto& o = scene.create("runner");
        return o.add<Runner>();
    }
    jr::Scene scene;
};

TEST_F(Sequences, EachWaitResumesAtItsMoment) {
    struct Case {
        jr::detail::WaitAwaiter wait;
        // The number after "@" is the frame count at the moment of resuming.
        std::vector<std::string> frame1; // calls during the frame after the start
    };
    const Case cases[] = {
        {jr::next_frame(), {"frame", "w.resumed@1", "late"}},
        {jr::next_physics_step(), {"w.resumed@1", "frame", "late"}},
        {jr::end_of_frame(), {"frame", "late", "w.resumed@1"}},
        {jr::seconds(0.0f), {"frame", "w.resumed@1", "late"}},
    };
    for (const Case& c : cases) {
        // A new scene per case starts the frame count at 0, so each wait ends in frame 1.
        jr::Scene s;
        s.time().set_step_length(0.01f);
        auto& r = s.create("r").add<Runner>();
        calls().clear();
        r.start(r.waits(c.wait, "w"));
        EXPECT_EQ(calls(), std::vector<std::string>{"w.begin"}) << "runs at once up to its first wait";
        calls().clear();
        // 1/60 s is longer than the 0.01 s step, so the frame holds a physics step for that wait
        // to resume in.
        s.frame(1.0f / 60.0f);
        EXPECT_EQ(calls(), c.frame1);
    }
}

TEST_F(Sequences, FramesWhileCountsInTheSequencesTurnAndWakesItOnTheFirstNo) {
    auto& r = runner();
    int left = 3;
    r.start(r.forever("a"));
    r.start(r.counts_down(&left));
    r.start(r.forever("c"));
    calls().clear();
    for (int i = 0; i < 4; ++i) scene.frame(0.01f);
    const std::vector<std::string> asleep = {"frame", "a", "count", "c", "late"};
    std::vector<std::string> want;
    for (int i = 0; i < 2; ++i) want.insert(want.end(), asleep.begin(), asleep.end());
    want.insert(want.end(), {"frame", "a", "count", "woke@3", "c", "late"});
    want.insert(want.end(), {"frame", "a", "c", "late"});
    EXPECT_EQ(calls(), want);

    left = 5;
    r.start(r.counts_down(&left));
    scene.frame(0.01f);
    r.object().set_active(false);
    calls().clear();
    scene.frame(0.01f);
    EXPECT_EQ(left, 4) << "counted once, then stopped with its owner's object";
    EXPECT_EQ(scene.sequence_count(), 0u);
}

TEST_F(Sequences, EndOfFrameWaitStartedInFrameResumesSameFrame) {
    struct Starter : jr::Behaviour {
        Runner* r = nullptr;
        bool done = false;
        void on_frame() override {
            // Started from within a frame callback, the wait still has the end of this same frame
            // ahead of it.
            if (!done) r->start(r->waits(jr::end_of_frame(), "eof"));
            done = true;
        }
    };
    auto& r = runner();
    scene.create("s").add<Starter>().r = &r;
    // The two halves of a frame are called separately here, to look at the list before the
    // end-of-frame waits resume.
    scene.update(0.01f);
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "eof.resumed@1"), 0);
    scene.end_frame();
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "eof.resumed@1"), 1);
}

// Started inside a step, a wait for the next step is not due in that step's own pass: the pass
// that passes it over must not lose it.
TEST_F(Sequences, AStepWaitStartedInAStepResumesOnTheNextStep) {
    struct Starter : jr::Behaviour {
        Runner* r = nullptr;
        bool done = false;
        void on_physics_step() override {
            if (!done) r->start(r->waits(jr::next_physics_step(), "step"));
            done = true;
        }
    };
    const struct {
        float frame;
        const char* resumed;
    } cases[] = {{0.02f, "step.resumed@1"}, {0.01f, "step.resumed@2"}};
    for (const auto& c : cases) {
        jr::Scene s;
        s.time().set_step_length(0.01f);
        auto& r = s.create("r").add<Runner>();
        s.create("s").add<Starter>().r = &r;
        calls().clear();
        for (int i = 0; i < 3; ++i) s.frame(c.frame);
        EXPECT_EQ(std::count(calls().begin(), calls().end(), "step.begin"), 1) << c.frame;
        EXPECT_EQ(std::count(calls().begin(), calls().end(), c.resumed), 1) << c.frame;
    }
}

TEST_F(Sequences, SecondsFollowScaledTime) {
    auto& r = runner();
    r.start(r.waits(jr::seconds(1.0f), "s"));
    scene.time().set_time_scale(0.5f);
    for (int i = 0; i < 19; ++i) scene.frame(0.1f); // 0.95 s of scaled time
    EXPECT_EQ(
        std::count_if(calls().begin(), calls().end(), [](auto& c) { return c.rfind("s.resumed", 0) == 0; }),
        0);
    scene.frame(0.1f);
    EXPECT_EQ(calls().back(), "late");
    EXPECT_NE(std::find(calls().begin(), calls().end(), "s.resumed@20"), calls().end());
}

TEST_F(Sequences, APausedSceneRunsNoStepAndLetsNoSecondsPassButFramesGoOn) {
    auto& r = runner();
    r.start(r.waits(jr::seconds(0.05f), "s"));
    r.start(r.waits(jr::next_physics_step(), "step"));
    scene.time().set_paused(true);
    for (int i = 0; i < 30; ++i) scene.frame(0.1f);
    auto count = [](const std::string& prefix) {
        return std::count_if(calls().begin(), calls().end(),
                             [&](auto& c) { return c.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(count("s.resumed"), 0) << "no game time passed";
    EXPECT_EQ(count("step.resumed"), 0) << "no physics step ran";
    EXPECT_EQ(count("frame"), 30) << "frames go on, for what must move while the game waits";
    EXPECT_EQ(scene.time().delta(), 0);
    EXPECT_EQ(scene.time().time(), 0);
    EXPECT_NEAR(scene.time().unscaled_time(), 3, 1e-4);
    EXPECT_EQ(scene.time().time_scale(), 1) << "the pause leaves the time scale alone";

    scene.time().set_paused(false);
    scene.frame(0.1f);
    EXPECT_EQ(count("s.resumed"), 1);
    EXPECT_EQ(count("step.resumed"), 1);
}

TEST_F(Sequences, StopAllFromInsideEndsTheCallerAtItsNextWaitAndKeepsTheNewOne) {
    auto& r = runner();
    r.start(r.forever("old"));
    r.start(r.restart_self());
    scene.frame(0.01f);
    scene.frame(0.01f);
    scene.frame(0.01f);
    std::vector<std::string> got;
    for (auto& c : calls())
        if (c != "frame" && c != "late") got.push_back(c);
    EXPECT_EQ(std::count(got.begin(), got.end(), "restart.MUST-NOT-RUN"), 0);
    EXPECT_EQ(std::count(got.begin(), got.end(), "old"), 2)
        << "old ran at start and in frame 1, then stopped";
    EXPECT_EQ(std::count(got.begin(), got.end(), "fresh"), 3)
        << "fresh started inside frame 1 and ran again in frames 2 and 3";
    EXPECT_EQ(scene.sequence_count(), 1u);
}

TEST_F(Sequences, EndWithOwnerDestroyedOrDeactivated) {
    // Two owners cover the two endings: this one is destroyed, while the other is merely
    // deactivated.
    auto& a = runner();
    a.start(a.forever("a"));
    auto& bobj = scene.create("b");
    auto& b = bobj.add<Runner>();
    b.start(b.forever("b"));
    scene.frame(0.01f);
    scene.destroy(a.object());
    bobj.set_active(false);
    scene.frame(0.01f);
    bobj.set_active(true); // reactivation does not bring stopped sequences back
    calls().clear();
    scene.frame(0.01f);
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "a"), 0);
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "b"), 0);
    EXPECT_EQ(scene.sequence_count(), 0u);
}

TEST_F(Sequences, AwaitingASubSequenceContinuesWhenItReturns) {
    struct Nested : jr::Behaviour {
        jr::Seq inner(int frames) {
            calls().push_back("inner.begin");
            // With 0 frames the loop never suspends, so the inner sequence finishes before control
            // returns to the outer one.
            for (int i = 0; i < frames; ++i) co_await jr::next_frame();
            calls().push_back("inner.end@" + std::to_string(scene().frame_count()));
        }
        jr::Seq outer() {
            co_await inner(0); // finishes at once: the outer goes straight on
            calls().push_back("outer.mid@" + std::to_string(scene().frame_count()));
            co_await inner(2);
            calls().push_back("outer.end@" + std::to_string(scene().frame_count()));
        }
    };
    auto& n = scene.create("n").add<Nested>();
    n.start(n.outer());
    for (int i = 0; i < 3; ++i) scene.frame(0.01f);
    // The second inner starts in frame 0 and waits twice, so it ends in frame 2, and the outer
    // continues in that same frame without a further wait.
    EXPECT_EQ(calls(), (std::vector<std::string>{"inner.begin", "inner.end@0", "outer.mid@0", "inner.begin",
                                                 "inner.end@2", "outer.end@2"}));
    n.start(n.outer());
    n.stop_all_sequences(); // stops the outer and its running inner alike
    for (int i = 0; i < 3; ++i) scene.frame(0.01f);
    EXPECT_EQ(scene.sequence_count(), 0u);
}

TEST_F(Sequences, StartingOnAnInactiveObjectDoesNothing) {
    auto& r = runner();
    r.object().set_active(false);
    r.start(r.forever("x"));
    // Not even the part before the first wait has run, unlike a start on an active object.
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(scene.sequence_count(), 0u);
}

TEST_F(Sequences, ASequenceMayDestroyItsOwnObject) {
    struct SelfDestruct : jr::Behaviour {
        jr::Seq go() {
            co_await jr::next_frame();
            // The object is not removed on the spot, so the sequence can carry on to its next
            // wait. It is never resumed from there, and "after" stays out of the list.
            scene().destroy(object());
            co_await jr::next_frame();
            calls().push_back("after");
        }
    };
    auto& s = scene.create("s").add<SelfDestruct>();
    s.start(s.go());
    for (int i = 0; i < 4; ++i) scene.frame(0.01f);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(scene.find("s"), nullptr);
}

} // namespace
