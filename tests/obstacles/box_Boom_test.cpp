#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "obstacle_scene.h"
#include "obstacles/box_.h"
#include "obstacles/box_Boom.h"
#include "obstacles/box_Gate_Acc.h"
#include "platform/physics/collider.h"
#include "platform/scene/random.h"

namespace {

using obstacle_test::expect_vec;
using obstacle_test::ObstacleScene;
using obstacle_test::Popup;

/// The obstacle scene with a blast marker template, and boxes that float (no gravity) so that only
/// the contacts a test hands them happen.
class BombScene : public ObstacleScene {
  public:
    BombScene() {
        auto marker = std::make_unique<jr::SceneObject>(scene, "Blast");
        marker->transform().set_local_euler({10, 20, 30}); // the copy must not keep it
        blast = &scene.add_template(std::move(marker));
    }

    box_Boom& bomb(jr::Vec3 at, int score = 0) {
        return box<box_Boom>(at, [&](box_Boom& b, jr::Body& body) {
            b._trn_Area = blast;
            b._score = score;
            body.set_use_gravity(false);
        });
    }
    box_& crate(jr::Vec3 at, int score, bool only_gg = false) {
        return box<box_>(at, [&](box_& b, jr::Body& body) {
            b._score = score;
            b._b_score_only_GG = only_gg;
            body.set_use_gravity(false);
        });
    }
    static void touch(box_& b, jr::Collider& other) { b.on_contact_begin(contact(other)); }

    jr::SceneObject* blast = nullptr;
};

class BoxBoom : public ::testing::Test {
  protected:
    BombScene s;
};

TEST_F(BoxBoom, LandsTippedThirtyDegreesAtARandomWholeDegreeHeading) {
    for (int seed : {1, 2, 3}) {
        s.scene.random().set_seed(seed);
        jr::Random same(0);
        same.set_seed(seed);
        const float heading = static_cast<float>(same.range(0, 360));
        box_Boom& b = s.bomb({static_cast<float>(seed), 5, 10});
        const jr::Quat want = jr::from_euler({30, heading, 0});
        EXPECT_NEAR(std::abs(glm::dot(b.transform().rotation(), want)), 1, 1e-6) << "seed " << seed;
    }
}

// It goes off on the player or any box, at the end of that frame; the track leaves it be.
TEST(BoxBoomContact, GoesOffOnThePlayerOrABoxButNotOnTheTrack) {
    const struct {
        const char* name;
        int other; // 0 floor, 1 player, 2 plain box, 3 exploding box
        bool goes_off;
    } cases[] = {
        {"track", 0, false}, {"player", 1, true}, {"plain box", 2, true}, {"exploding box", 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BombScene s;
        box_Boom& b = s.bomb({0, 5, 20});
        const jr::Ref<jr::SceneObject> obj(&b.object());
        jr::Collider* other = nullptr;
        switch (c.other) {
        case 0:
            other = s.floor->get<jr::Collider>();
            break;
        case 1:
            other = s.gg_collider;
            break;
        case 2:
            other = s.crate({8, 5, 20}, 0).object().get<jr::Collider>();
            break;
        default:
            other = s.bomb({-8, 5, 20}).object().get<jr::Collider>();
            break;
        }
        BombScene::touch(b, *other);
        EXPECT_TRUE(obj); // not yet: at the end of the frame
        s.frame();
        EXPECT_EQ(!obj, c.goes_off);
        EXPECT_EQ(s.level_children("Blast").size(), c.goes_off ? 1u : 0u);
    }
}

TEST_F(BoxBoom, TheBlastMarksTheSpotAndTakesEveryBoxItReaches) {
    const jr::Vec3 at{0, 5, 30};
    box_Boom& b = s.bomb(at, 2);
    // A cube whose centre lies beyond the radius but whose side reaches into it.
    box_& edge = s.crate(at + jr::Vec3(2.8f, 0, 0), 4);
    // Points held for the player only are still shown when a blast pays them.
    box_& shy = s.crate(at + jr::Vec3(0, 0, -1.5f), 6, true);
    // Paid before: nothing more.
    box_& paid = s.crate(at + jr::Vec3(0, 1.5f, 0), 9);
    paid._b_Score = false;
    box_& far = s.crate(at + jr::Vec3(0, 0, 3.1f), 5);
    // Things that are not boxes stay.
    s.player->transform().set_position(at + jr::Vec3(-1.5f, -0.5f, 0));
    jr::BoxCollider& coin = s.add_collider("Mani", at + jr::Vec3(1, -1, 1), {1, 1, 1}, true);
    jr::BoxCollider& gate = s.add_collider("Gate", at + jr::Vec3(-1, 1, 1), {1, 1, 1}, true);
    gate.object().add<box_Gate_Acc>();
    s.frame();

    const jr::Ref<jr::SceneObject> refs[] = {&b.object(), &edge.object(), &shy.object(), &paid.object(),
                                             &far.object()};
    BombScene::touch(b, *s.gg_collider);
    s.frame();

    EXPECT_FALSE(refs[0]);
    EXPECT_FALSE(refs[1]);
    EXPECT_FALSE(refs[2]);
    EXPECT_FALSE(refs[3]);
    EXPECT_TRUE(refs[4]);
    EXPECT_TRUE(s.player->active_self());
    EXPECT_FALSE(s.player->destroy_pending());
    EXPECT_FALSE(coin.object().destroy_pending());
    EXPECT_FALSE(gate.object().destroy_pending());

    const std::vector<jr::SceneObject*> markers = s.level_children("Blast");
    ASSERT_EQ(markers.size(), 1u);
    expect_vec(markers[0]->transform().position(), at);
    EXPECT_EQ(markers[0]->transform().rotation(), jr::kIdentity);
    expect_vec(markers[0]->transform().local_scale(), {4.8f, 4.8f, 4.8f});

    // The bomb's own points as the player touched it, then each caught box's at its own place.
    EXPECT_EQ(s.score->_real, 2 + 4 + 6);
    const std::vector<Popup> shown = s.popups();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, "+2");
    expect_vec(shown[0].at, at);
    for (const Popup& p : {shown[1], shown[2]}) {
        if (p.text == "+4")
            expect_vec(p.at, at + jr::Vec3(2.8f, 0, 0));
        else if (p.text == "+6")
            expect_vec(p.at, at + jr::Vec3(0, 0, -1.5f));
        else
            ADD_FAILURE() << "unexpected popup " << p.text;
    }
}

// A chain: each exploding box within reach of a blast goes off in turn, each leaving its own marker,
// all in the frame the first one went.
TEST_F(BoxBoom, NeighboursGoOffInAChainEachWithItsOwnMarker) {
    const jr::Vec3 first{0, 5, 40};
    const jr::Vec3 second = first + jr::Vec3(2, 0, 0);
    const jr::Vec3 third = second + jr::Vec3(2, 0, 0); // beyond the first's reach
    box_Boom& a = s.bomb(first);
    const jr::Ref<jr::SceneObject> b(&s.bomb(second).object());
    const jr::Ref<jr::SceneObject> c(&s.bomb(third).object());
    box_& beyond = s.crate(third + jr::Vec3(2, 0, 0), 3); // reached from the third only
    const jr::Ref<jr::SceneObject> d(&beyond.object());
    const jr::Ref<jr::SceneObject> out(&s.bomb(third + jr::Vec3(0, 0, 5)).object());
    s.frame();

    BombScene::touch(a, *s.gg_collider);
    s.frame();

    EXPECT_FALSE(b);
    EXPECT_FALSE(c);
    EXPECT_FALSE(d);
    EXPECT_TRUE(out);
    const std::vector<jr::SceneObject*> markers = s.level_children("Blast");
    ASSERT_EQ(markers.size(), 3u);
    expect_vec(markers[0]->transform().position(), first);
    expect_vec(markers[1]->transform().position(), second);
    expect_vec(markers[2]->transform().position(), third);
    EXPECT_EQ(s.score->_real, 3);
}

TEST_F(BoxBoom, TwoBombsThatTouchEachOtherBothGoOff) {
    // Real contact: the second falls onto the first.
    const jr::Ref<jr::SceneObject> a(&s.bomb({0, 1.5f, 50}).object());
    box_Boom& high = s.box<box_Boom>({0, 3.5f, 50}, [&](box_Boom& b, jr::Body&) { b._trn_Area = s.blast; });
    const jr::Ref<jr::SceneObject> b(&high.object());
    for (int i = 0; i < 200 && (a || b); ++i) s.frame();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(s.level_children("Blast").size(), 2u);
}

// While the game manager tears the level down, a destroyed bomb leaves nothing and takes nothing.
TEST_F(BoxBoom, StaysSilentDuringTeardown) {
    const jr::Vec3 at{0, 5, 60};
    box_Boom& a = s.bomb(at, 2);
    s.bomb(at + jr::Vec3(2, 0, 0), 2);
    box_& near = s.crate(at + jr::Vec3(0, 0, 1.5f), 5);
    const jr::Ref<jr::SceneObject> kept(&near.object());
    s.frame();

    s.all->_b_isApplicationQuitting = true;
    s.scene.destroy(a.object());
    s.frame();
    EXPECT_TRUE(kept);
    EXPECT_TRUE(s.level_children("Blast").empty());

    // The whole level root going, as a level is replaced.
    s.scene.destroy(*s.level);
    s.frame();
    for (std::size_t i = 0; i < s.scene.root_count(); ++i) {
        std::vector<box_*> left;
        s.scene.root(i)->get_all_in_children(left, true);
        EXPECT_TRUE(left.empty());
        EXPECT_NE(s.scene.root(i)->name, "Blast");
    }
    EXPECT_EQ(s.score->_real, 0);
}

TEST_F(BoxBoom, WithoutAMarkerTemplateItStillGoesOffAndSaysWhy) {
    box_Boom& b = s.bomb({0, 5, 70});
    b._trn_Area = nullptr;
    box_& near = s.crate({0, 5, 71.5f}, 1);
    const jr::Ref<jr::SceneObject> caught(&near.object());
    BombScene::touch(b, *s.gg_collider);
    s.frame();
    EXPECT_FALSE(caught);
    ASSERT_EQ(s.log.warnings.size(), 1u);
    EXPECT_NE(s.log.warnings[0].find("_trn_Area"), std::string::npos) << s.log.warnings[0];
}

} // namespace
