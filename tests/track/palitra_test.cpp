/*
 * Checks how a colour zone sorts what touches it, by calling its trigger and contact handlers
 * directly and then reading the score, the colour list, the popups and whether the object still
 * exists. The fixture's scene lives through a whole test, so tables whose rows may pay clear the
 * score and colour list before each row. Running frames lets delays elapse and destruction take
 * effect. The closing test leaves the reports to real physics.
 */
#include <gtest/gtest.h>

#include "platform/physics/sphere_collider.h"
#include "pushables_scene.h"
#include "track/Fig_.h"
#include "track/Fig_A.h"
#include "track/Fig_B.h"
#include "track/Palitra.h"

namespace {

using push_test::kFinish;
using push_test::PushScene;

enum class Kind { A, B, None };

/// A figure (or, with Kind::None, a plain object named `name`) with a body and a collider.
jr::Collider& thing(PushScene& s, Kind kind, jr::Vec3 at, int n_color = 0, const char* name = "Crate") {
    jr::SceneObject& o = s.scene.create(name, s.level);
    // Kept inactive until everything is in place, so the figure wakes with its position, body,
    // collider and `_n_color` already set.
    o.set_active(false);
    o.transform().set_position(at);
    o.add<jr::Body>();
    auto& c = o.add<jr::SphereCollider>();
    c.set_radius(0.3f);
    if (kind == Kind::A) o.add<Fig_A>()._n_color = n_color;
    if (kind == Kind::B) o.add<Fig_B>()._n_color = n_color;
    o.set_active(true);
    return c;
}

Fig_* figure(jr::Collider& c) {
    return c.object().get<Fig_>();
}

// A zone that accepts A figures, fed by hand.
class PalitraTest : public ::testing::Test {
  protected:
    PalitraTest() {
        // Far below everything, so that only the hand-fed reports reach it.
        jr::BoxCollider& c = s.volume("Zone", {0, -50, 50}, {4, 1, 4}, false);
        zone_collider = &c;
        zone = &c.object().add<Palitra>();
        zone->_name_color = "Fig_A";
    }

    /// Frames enough for the longest random delay of the zone.
    void settle() {
        // 40 / 60 is about 0.67 s, longer than the half second a trigger zone may take.
        for (int i = 0; i < 40; ++i) s.scene.frame(1.0f / 60);
    }

    PushScene s;
    jr::Collider* zone_collider = nullptr;
    Palitra* zone = nullptr;
};

// No frame runs here, so the figure has already replaced the default name "Crate" when thing()
// returns.
TEST_F(PalitraTest, FiguresNameThemselvesByKind) {
    EXPECT_EQ(thing(s, Kind::A, {0, 0, 0}).object().name, "Fig_A");
    EXPECT_EQ(thing(s, Kind::B, {0, 0, 0}).object().name, "Fig_B");
}

TEST_F(PalitraTest, TriggerAcceptsItsKindOnceAndDestroysOtherFiguresWithinHalfASecond) {
    const struct {
        const char* what;
        Kind kind;
        bool accepted_before;
        float z;
        bool accepted, survives;
    } cases[] = {
        {"its kind", Kind::A, false, 50, true, false},
        {"its kind past the finish (recorded all the same)", Kind::A, false, kFinish + 20, true, false},
        {"its kind, accepted before", Kind::A, true, 50, false, false},
        {"the other kind", Kind::B, false, 50, false, false},
        {"no figure", Kind::None, false, 50, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s.score->_real = 0;
        s.colours->_list_N_Color.clear();
        jr::Collider& other = thing(s, c.kind, {0, 0, c.z}, 7);
        if (c.accepted_before) figure(other)->_b_score = true;
        // `other` dangles once its object is destroyed, so survival is read through this Ref,
        // which then turns false.
        jr::Ref<jr::SceneObject> obj = &other.object();

        // Acceptance and colour are checked before a frame runs, the point and the destruction
        // only after settle(). Unlike on contact, a figure at z = 120, past the finish at 100,
        // still has its colour recorded.
        zone->on_trigger_enter(other);
        if (figure(other)) {
            EXPECT_EQ(figure(other)->_b_score, c.accepted || c.accepted_before);
        }
        EXPECT_EQ(s.colours->_list_N_Color, c.accepted ? std::vector<int>{7} : std::vector<int>{});
        settle();

        EXPECT_EQ(s.score->_real, c.accepted ? 1 : 0);
        EXPECT_EQ(static_cast<bool>(obj), c.survives);
    }
}

// Contact pays within the call, before a frame runs. Recording needs z below the finish: 50 is
// recorded, while 100 and 120 are paid but not recorded.
TEST_F(PalitraTest, ContactAcceptsItsKindOnceAndDestroysOtherFiguresAtOnce) {
    const struct {
        const char* what;
        Kind kind;
        bool accepted_before;
        float z;
        bool destroy_flag;
        bool paid, recorded, survives;
    } cases[] = {
        {"its kind", Kind::A, false, 50, true, true, true, false},
        {"its kind past the finish", Kind::A, false, kFinish + 20, true, true, false, false},
        {"its kind at the finish", Kind::A, false, kFinish, true, true, false, false},
        {"its kind, kept by the zone", Kind::A, false, 50, false, true, true, true},
        {"its kind, accepted before", Kind::A, true, 50, false, false, false, false},
        {"the other kind", Kind::B, false, 50, true, false, false, false},
        {"no figure", Kind::None, false, 50, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s.score->_real = 0;
        s.colours->_list_N_Color.clear();
        // Clearing the flag spares only a figure accepted by this very contact; one accepted
        // before is destroyed even with the flag false.
        zone->_b_destroy = c.destroy_flag;
        jr::Collider& other = thing(s, c.kind, {1, 0.5f, c.z}, 4);
        if (c.accepted_before) figure(other)->_b_score = true;
        jr::Ref<jr::SceneObject> obj = &other.object();
        // Popups pile up across rows, so an unpaid row is checked against the count taken here.
        const std::size_t popups_before = s.popups().size();

        zone->on_contact_begin(PushScene::contact(*zone_collider, other));
        EXPECT_EQ(s.score->_real, c.paid ? 1 : 0);
        EXPECT_EQ(s.colours->_list_N_Color, c.recorded ? std::vector<int>{4} : std::vector<int>{});
        if (c.paid) {
            EXPECT_EQ(s.popups().back(), jr::Vec3(1, 0.5f, c.z)) << "paid where the figure touched";
        } else {
            EXPECT_EQ(s.popups().size(), popups_before);
        }
        s.scene.frame(1.0f / 60);
        EXPECT_EQ(static_cast<bool>(obj), c.survives);
    }
}

// Staying goes by the object's name, not its component: a plain object called "Fig_A" survives, a
// plain "Crate" does not. The score is not reset between rows, so the zero after the loop covers
// them all.
TEST_F(PalitraTest, StayingInContactDestroysAnythingNotNamedLikeItsKind) {
    const struct {
        const char* what;
        Kind kind;
        const char* name;
        bool survives;
    } cases[] = {
        {"its kind, accepted", Kind::A, "", true},
        {"the other kind", Kind::B, "", false},
        {"no figure, another name", Kind::None, "Crate", false},
        {"no figure, named like its kind", Kind::None, "Fig_A", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        jr::Collider& other = thing(s, c.kind, {0, 0, 50}, 0, c.name);
        if (figure(other)) figure(other)->_b_score = true;
        jr::Ref<jr::SceneObject> obj = &other.object();
        zone->on_contact_stay(PushScene::contact(*zone_collider, other));
        s.scene.frame(1.0f / 60);
        EXPECT_EQ(static_cast<bool>(obj), c.survives);
    }
    EXPECT_EQ(s.score->_real, 0);
}

TEST_F(PalitraTest, DelayedPointLandsOneUnitAheadOfWhereTheFigureEntered) {
    jr::Collider& fig = thing(s, Kind::A, {2, 0, 40});
    jr::Ref<jr::SceneObject> obj = &fig.object();
    zone->start(zone->ie_Score(obj, 0.25f, 1, {2, 0, 40}));
    fig.object().transform().set_position({-3, 1, 44}); // it rolls on meanwhile
    // Ten frames are 0.17 s, short of the 0.25 s delay; twenty are 0.33 s, past it. The popup's z
    // of 41 is the entry point's 40 plus 1, although the figure is at 44 by then.
    for (int i = 0; i < 10; ++i) s.scene.frame(1.0f / 60);
    EXPECT_EQ(s.score->_real, 0) << "not before its delay";
    EXPECT_TRUE(obj);
    for (int i = 0; i < 10; ++i) s.scene.frame(1.0f / 60);
    EXPECT_EQ(s.score->_real, 1);
    EXPECT_EQ(s.popups(), (std::vector<jr::Vec3>{{2, 0, 41}}));
    EXPECT_FALSE(obj);
}

TEST_F(PalitraTest, NoDelayPaysAtOnce) {
    jr::Collider& fig = thing(s, Kind::A, {0, 0, 40});
    // With a zero delay the coroutine pays inside start() itself, as no frame runs before the
    // checks.
    zone->start(zone->ie_Score(&fig.object(), 0, 1, {0, 0, 40}));
    EXPECT_EQ(s.score->_real, 1);
    EXPECT_EQ(s.popups(), (std::vector<jr::Vec3>{{0, 0, 41}}));
}

TEST_F(PalitraTest, FigureGoneBeforeItsDelayStillPays) {
    jr::Collider& fig = thing(s, Kind::A, {0, 0, 40});
    zone->start(zone->ie_Score(&fig.object(), 0.2f, 3, {0, 0, 40}));
    // The amount and position were handed to ie_Score, so the payment does not need the figure to
    // exist.
    s.scene.destroy(fig.object());
    settle();
    EXPECT_EQ(s.score->_real, 3);
}

// The real physics: figures fall into a trigger zone and onto a solid one, both for A figures.
TEST(PalitraPhysics, FiguresFallingIntoZonesAreSortedByKind) {
    for (bool trigger : {true, false}) {
        SCOPED_TRACE(trigger ? "trigger zone" : "solid zone");
        PushScene s({0, -9.81f, 0});
        jr::BoxCollider& c = s.volume("Zone", {0, -0.5f, 30}, {6, 1, 6}, trigger);
        auto& zone = c.object().add<Palitra>();
        zone._name_color = "Fig_A";
        jr::Ref<jr::SceneObject> a = &thing(s, Kind::A, {-1, 1, 30}, 3).object();
        jr::Ref<jr::SceneObject> b = &thing(s, Kind::B, {1, 1, 30}, 5).object();
        // The zone's top is at y = 0 and the spheres' undersides start at 0.7, so they land after
        // about 0.38 s; 90 frames are 1.5 s, which leaves room for the trigger zone's delay.
        for (int i = 0; i < 90; ++i) s.scene.frame(1.0f / 60);
        EXPECT_FALSE(a);
        EXPECT_FALSE(b);
        EXPECT_EQ(s.score->_real, 1);
        EXPECT_EQ(s.colours->_list_N_Color, std::vector<int>{3});
    }
}

} // namespace
