// Following a dead handle is a mistake the engine's assert catches, naming the handle's type.
#include <gtest/gtest.h>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene.h"

namespace {

struct Lamp final : jr::Behaviour {
    int watts = 40;
};

// The scene's bookkeeping calls belong to the engine's own types; a game type cannot reach them.
template <class S>
concept RegistersBehaviours = requires(S& s, jr::Behaviour& b) {
    s.register_behaviour(b);
};
template <class S>
concept AdoptsRoots = requires(S& s, std::unique_ptr<jr::SceneObject> o) {
    s.adopt_root(std::move(o));
};
template <class S>
concept NotesSuspends = requires(S& s, jr::Seq::promise_type& p) {
    s.note_suspend(p);
};
static_assert(!RegistersBehaviours<jr::Scene> && !AdoptsRoots<jr::Scene> && !NotesSuspends<jr::Scene>);

TEST(RefAssert, FollowingAHandleWhoseTargetIsGoneStopsWithItsTypeNamed) {
#if !JR_ASSERTS_ON
    GTEST_SKIP() << "asserts are compiled out of this build";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    jr::Scene scene;
    jr::SceneObject& o = scene.create("Lamp");
    const jr::Ref<Lamp> destroyed = &o.add<Lamp>();
    scene.destroy(o);
    scene.frame(1.0f / 60);
    const jr::Ref<Lamp> never_set;
    for (const jr::Ref<Lamp>* ref : {&destroyed, &never_set}) {
        EXPECT_DEATH((void)(*ref)->watts, "Ref followed to a target that is gone(.|\n)*T = [^]]*Lamp");
        EXPECT_DEATH((void)(**ref).watts, "Ref followed to a target that is gone(.|\n)*T = [^]]*Lamp");
    }
#endif
}

TEST(RefAssert, ALiveTargetIsFollowedAsBefore) {
    jr::Scene scene;
    const jr::Ref<Lamp> lamp = &scene.create("Lamp").add<Lamp>();
    EXPECT_EQ(lamp->watts, 40);
    EXPECT_EQ((*lamp).watts, 40);
}

} // namespace
