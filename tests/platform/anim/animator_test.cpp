#include <gtest/gtest.h>

#include "platform/anim/anim_types.h"
#include "platform/anim/animator.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "support/log_capture.h"

namespace {

using jr::Animator;
using jr::Quat;
using jr::Vec3;

// Bones A (under Model) and B (under A). "Bob" moves A up and down; B is animated by no clip.
constexpr const char* kClips = R"({
  "bones": ["A", "B"],
  "clips": {
    "Still": {"loop": true, "length": 1, "rotation": {"A": [[0, 0, 0, 0]]}},
    "Tilt":  {"loop": true, "length": 1, "root_speed": 2, "rotation": {"A": [[0, 90, 0, 0]]}},
    "Run":   {"loop": true, "length": 1, "root_speed": 6},
    "Bob":   {"loop": true, "length": 1, "position": {"A": [[0, 0, 0, 0], [0.5, 0, 1, 0]]}}
  }
})";

class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto parsed = jr::ClipSet::parse(kClips, "test");
        ASSERT_TRUE(parsed) << parsed.error();
        set = std::move(parsed.value());
        auto& model = scene.create("Model", &character);
        a = &scene.create("A", &model);
        a->transform().set_local_position({0, 1, 0});
        b = &scene.create("B", a);
        b->transform().set_local_euler({0, 30, 0});
        anim = &character.add<Animator>();
        anim->clips = set.get();
    }
    /// One frame of `dt` seconds.
    void frame(float dt = 0.1f) { scene.frame(dt); }
    float a_angle() const { return glm::degrees(glm::angle(a->transform().local_rotation())); }

    // The animator holds a plain pointer into this set, so it is declared before the scene and
    // thus destroyed after it. The scene in turn must precede `character`, whose initializer uses
    // it.
    std::unique_ptr<jr::ClipSet> set;
    jr::Scene scene;
    jr::SceneObject& character = scene.create("Character");
    jr::SceneObject* a = nullptr;
    jr::SceneObject* b = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, CrossFadeMovesWeightsLinearlyOverScaledTime) {
    anim->state = "Still";
    frame();
    anim->cross_fade("Tilt", 0.5f);
    EXPECT_EQ(anim->current_state(), "Tilt");
    const struct {
        float dt, time_scale, tilt;
    } rows[] = {
        {0.1f, 1, 0.2f}, {0.1f, 1, 0.4f}, {0.2f, 0.5f, 0.6f}, // half time scale: 0.2 s count as 0.1
        {0.1f, 1, 0.8f}, {0.1f, 1, 1.0f}, {0.1f, 1, 1.0f},
    };
    // The 0.5 s fade gains 0.2 per 0.1 s of scaled time, and the last row checks that a finished
    // fade stays at 1. Root speed is the weighted mean of the clips: Still has none, so Tilt's 2
    // counts by its weight alone.
    for (const auto& r : rows) {
        scene.time().set_time_scale(r.time_scale);
        frame(r.dt);
        SCOPED_TRACE(testing::Message() << "tilt weight " << r.tilt);
        EXPECT_NEAR(anim->weight("Tilt"), r.tilt, 1e-5);
        EXPECT_NEAR(anim->weight("Still"), 1 - r.tilt, 1e-5);
        EXPECT_NEAR(anim->root_speed(), 2 * r.tilt, 1e-5);
        // The pose is the normalised blend of the two rotations.
        const Quat want = jr::nlerp(jr::kIdentity, jr::from_euler({90, 0, 0}), r.tilt);
        // A quaternion and its negative are the same rotation, hence the absolute value of the dot
        // product.
        EXPECT_NEAR(std::abs(glm::dot(a->transform().local_rotation(), want)), 1, 1e-5);
    }
}

TEST_F(AnimatorTest, InterruptedFadeFadesTheCurrentMixOut) {
    anim->state = "Still";
    frame();
    anim->cross_fade("Tilt", 0.5f);
    frame(0.1f);
    frame(0.1f); // Still 0.6, Tilt 0.4
    anim->cross_fade("Run", 0.4f);
    frame(0.2f);
    // Halfway through the new fade the whole old mix is scaled by 0.5: 0.6 becomes 0.3 and 0.4
    // becomes 0.2.
    EXPECT_NEAR(anim->weight("Still"), 0.3f, 1e-5);
    EXPECT_NEAR(anim->weight("Tilt"), 0.2f, 1e-5);
    EXPECT_NEAR(anim->weight("Run"), 0.5f, 1e-5);
    EXPECT_NEAR(anim->root_speed(), 0.2f * 2 + 0.5f * 6, 1e-5);
    // Back to a state that is fading out: it starts again and fades in like any other.
    anim->cross_fade("Still", 0.2f);
    frame(0.1f);
    // Still is in the mix twice, and its weight is the sum: the old share halved from 0.3 to 0.15,
    // plus 0.5 from the new fade.
    EXPECT_NEAR(anim->weight("Still"), 0.15f + 0.5f, 1e-5);
    // A fifth state: the faintest one makes room and the others share its weight.
    anim->cross_fade("Bob", 0.1f);
    frame(0.05f);
    // Exactly zero, as Tilt was dropped from the mix; merely fading, its 0.1 would now be 0.05.
    EXPECT_EQ(anim->weight("Tilt"), 0);
    EXPECT_NEAR(anim->weight("Bob"), 0.5f, 1e-5);
    EXPECT_NEAR(anim->weight("Still") + anim->weight("Run"), 0.5f, 1e-5);
    frame(0.05f);
    EXPECT_NEAR(anim->weight("Bob"), 1, 1e-5);
    EXPECT_EQ(anim->weight("Still"), 0);
}

TEST_F(AnimatorTest, CrossFadeToTheStatePlayingChangesNothing) {
    anim->state = "Bob";
    frame();
    frame(0.1f); // 0.2 s into the clip
    anim->cross_fade("Bob", 0.3f);
    frame(0.1f);
    // Three frames of 0.1 s have passed, so the clip must stand at 0.3 s; a restart by the
    // repeated call would put it at 0.1 s. Bone 0 is A, and its sampled position is added to the
    // rest position.
    const jr::Clip& bob = set->clips()[static_cast<std::size_t>(set->find("Bob"))];
    const Vec3 at = Vec3(0, 1, 0) + bob.bones[0].position.sample(0.3f, 1, true);
    EXPECT_NEAR(glm::distance(a->transform().local_position(), at), 0, 1e-5);
    EXPECT_EQ(anim->weight("Bob"), 1);

    // Also while fading toward it: the fade keeps its pace.
    anim->cross_fade("Tilt", 0.4f);
    frame(0.1f);
    // The fade runs at 0.25 per frame. Had this call replaced the 0.4 s duration with 10 s, the
    // weight would fall far short of 0.5 after the next frame.
    anim->cross_fade("Tilt", 10);
    frame(0.1f);
    EXPECT_NEAR(anim->weight("Tilt"), 0.5f, 1e-5);
}

TEST_F(AnimatorTest, SpeedZeroFreezesPoseFadeAndRootMotion) {
    anim->state = "Bob";
    frame();
    anim->cross_fade("Run", 0.5f);
    frame(0.1f);
    anim->speed = 0;
    const Vec3 pos = a->transform().local_position();
    // The stamp catches a write that stores the same value again, which comparing positions would
    // miss.
    const std::uint64_t stamp = a->transform().change_stamp();
    for (int i = 0; i < 5; ++i) frame(0.1f);
    EXPECT_EQ(a->transform().local_position(), pos);
    EXPECT_EQ(a->transform().change_stamp(), stamp); // nothing is rewritten while frozen
    EXPECT_NEAR(anim->weight("Run"), 0.2f, 1e-5);
    EXPECT_EQ(anim->root_speed(), 0);
    anim->speed = 2;
    // Play speed scales the fade too: 0.1 s at speed 2 counts as 0.2 s, which adds 0.4 of the 0.5
    // s fade to the frozen 0.2.
    frame(0.1f);
    EXPECT_NEAR(anim->weight("Run"), 0.6f, 1e-5);
    EXPECT_NEAR(anim->root_speed(), 0.6f * 6 * 2, 1e-5);
}

TEST_F(AnimatorTest, RootSpeedIsTheClipsSpeedTimesPlaySpeed) {
    anim->state = "Run";
    EXPECT_EQ(anim->root_speed(), 6); // already before it first ran
    // Playing backwards gives a root speed of 0, not a negative one.
    const struct { float speed, root; } rows[] = {{1, 6}, {0.5f, 3}, {0, 0}, {-1, 0}};
    frame();
    for (const auto& r : rows) {
        anim->speed = r.speed;
        EXPECT_EQ(anim->root_speed(), r.root) << "speed " << r.speed;
    }
    EXPECT_FALSE(anim->root_motion_active());
    anim->apply_root_motion = true;
    EXPECT_TRUE(anim->root_motion_active());
    anim->set_enabled(false);
    EXPECT_FALSE(anim->root_motion_active());
}

TEST_F(AnimatorTest, PosesBonesFoundByNameFromTheirRestPose) {
    anim->state = "Bob";
    frame();
    frame(0.2f);
    frame(0.2f); // 0.5 s in: A at its top
    EXPECT_NEAR(glm::distance(a->transform().local_position(), Vec3(0, 2, 0)), 0, 1e-5);
    // B is in the set but no clip animates it: it keeps its own rotation.
    EXPECT_NEAR(b->transform().local_euler().y, 30, 1e-3);
    // `play` switches without a fade, so a single frame already shows the full 90 degrees.
    anim->play("Tilt");
    frame(0.1f);
    EXPECT_NEAR(a_angle(), 90, 1e-3);
    // A rests where it stood before the animator first ran; only Bob offsets it.
    EXPECT_NEAR(glm::distance(a->transform().local_position(), Vec3(0, 1, 0)), 0, 1e-5);
    // The animator's own object is a bone too when it is named like one.
    jr::SceneObject& lid = scene.create("A");
    Animator& own = lid.add<Animator>();
    own.clips = set.get();
    own.state = "Tilt";
    frame(0.1f);
    EXPECT_NEAR(glm::degrees(glm::angle(lid.transform().local_rotation())), 90, 1e-3);
}

TEST_F(AnimatorTest, MissingBonesAndUnknownStatesAreReported) {
    jr::test::LogCapture log;
    b->name = "Bee";
    frame();
    auto& other = scene.create("Other");
    auto& other_anim = other.add<Animator>();
    other_anim.clips = set.get();
    other_anim.state = "Tilt";
    frame();
    other_anim.cross_fade("Fly", 0.1f);
    EXPECT_EQ(log.warnings, (std::vector<std::string>{
                                "Animator on Character: bones not found: B",
                                "Animator on Other: bones not found: A, B",
                                "Animator on Other: no state \"Fly\" in clip set test",
                            }));
    EXPECT_EQ(other_anim.current_state(), "Tilt");
}

struct NoRefs : jr::RefResolver {
    jr::Result<jr::SceneObject*> object(std::string_view) const override {
        return jr::Error{"no objects here"};
    }
    jr::Result<jr::Object*> asset(std::string_view, const std::type_info&) const override {
        return jr::Error{"no assets here"};
    }
};

TEST(AnimatorType, ContentSetsItsFieldsAndCopiesKeepThem) {
    jr::register_anim_types(jr::TypeRegistry::instance());
    const jr::ComponentType* type = jr::TypeRegistry::instance().find("Animator");
    ASSERT_TRUE(type);
    const std::filesystem::path before = jr::ClipLibrary::assets_dir();
    jr::ClipLibrary::set_assets_dir(JETRUN_SOURCE_DIR "/assets");

    jr::Scene scene;
    jr::SceneObject& tmpl = scene.add_template(std::make_unique<jr::SceneObject>(scene, "Runner"));
    std::unique_ptr<jr::Component> c = type->create();
    const NoRefs refs;
    const nlohmann::json fields = {
        {"clips", "humanoid"}, {"state", "RunFwdLoop"}, {"speed", 0.5}, {"apply_root_motion", true}};
    for (auto& [name, value] : fields.items()) {
        const jr::Field* f = type->find_field(name);
        ASSERT_TRUE(f) << name;
        EXPECT_EQ(f->load(*c, value, refs).error(), "") << name;
    }
    tmpl.attach(std::move(c));
    jr::SceneObject& copy = scene.instantiate(tmpl);
    const Animator* anim = copy.get<Animator>();
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->clips->name(), "humanoid");
    EXPECT_EQ(anim->current_state(), "RunFwdLoop");
    EXPECT_EQ(anim->speed, 0.5f);
    EXPECT_TRUE(anim->apply_root_motion);
    EXPECT_EQ(type->find_field("clips")->dump(*anim), "humanoid");

    jr::Animator probe;
    EXPECT_NE(
        type->find_field("clips")->load(probe, "nope", refs).error().find("anim/nope.json: cannot be read"),
        std::string::npos);
    EXPECT_EQ(type->find_field("clips")->load(probe, 3, refs).error(),
              "expected a clip set name (a string), got number");
    jr::ClipLibrary::set_assets_dir(before);
}

} // namespace

namespace {

struct Bell final : jr::Behaviour {
    inline static std::vector<int> rung;
};

// Clips that call a scene operation as their play passes an event's time: once per pass, each lap of a
// loop (an event at the length on the lap's end), and never again once a clip that does not loop ends.
TEST(AnimatorEvents, FireAsThePlayPassesTheirTimes) {
    jr::TypeRegistry::instance().add<Bell>("test.Bell").operation("ring", [](const nlohmann::json& a) {
        Bell::rung.push_back(a.is_number() ? a.get<int>() : 0);
    });
    auto parsed = jr::ClipSet::parse(R"({"bones": ["A"], "clips": {
        "Loop": {"loop": true, "length": 1, "events": [[0.5, "test.Bell.ring", 7], [1, "test.Bell.ring"]]},
        "Once": {"length": 1, "events": [[0.25, "test.Bell.ring", 1]]}}})",
                                     "bells");
    ASSERT_TRUE(parsed) << parsed.error();
    auto set = std::move(parsed.value());
    struct Case {
        const char* state;
        std::vector<float> frames;
        std::vector<int> rung;
    };
    const Case cases[] = {
        {"Loop", {0.3f}, {}},
        {"Loop", {0.3f, 0.2f}, {7}},
        {"Loop", {0.3f, 0.3f, 0.3f, 0.2f}, {7, 0}},
        {"Loop", std::vector<float>(9, 0.3f), {7, 0, 7, 0, 7}},
        {"Once", {0.2f, 0.1f, 0.3f, 0.3f, 0.3f, 0.3f}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        jr::Scene scene;
        jr::SceneObject& o = scene.create("Hatch");
        scene.create("A", &o);
        auto& anim = o.add<jr::Animator>();
        anim.clips = set.get();
        anim.state = c.state;
        scene.frame(0.1f); // the first pose: the play starts from here
        Bell::rung.clear();
        for (float dt : c.frames) scene.frame(dt);
        EXPECT_EQ(Bell::rung, c.rung);
    }
}

TEST(AnimatorEvents, ABadEventIsNamed) {
    struct Case {
        const char* events;
        const char* message;
    };
    const Case cases[] = {
        {R"({"t": 1})", "\"events\" must list"},
        {R"([[0.5]])", "event 0: expected [time, \"Type.operation\"]"},
        {R"([[0, "test.Bell.ring"]])", "event 0: time 0 must be above 0 and at most the length 1"},
        {R"([[1.5, "test.Bell.ring"]])", "event 0: time 1.5 must be above 0"},
        {R"([[0.5, "test.Bell.rang"]])", "event 0: no operation \"test.Bell.rang\""},
        {R"([[0.5, "test.Bell.ring"], [0.2, "test.Bell.ring"]])", "event 1: time 0.2 comes before"},
    };
    jr::TypeRegistry::instance().add<Bell>("test.Bell").operation("ring", [](const nlohmann::json&) {});
    for (const Case& c : cases) {
        const std::string text =
            std::string(R"({"bones": ["A"], "clips": {"C": {"length": 1, "events": )") + c.events + "}}}";
        const auto parsed = jr::ClipSet::parse(text, "bad");
        EXPECT_FALSE(parsed) << c.events;
        EXPECT_NE(parsed.error().find(c.message), std::string::npos) << parsed.error();
    }
}

} // namespace
