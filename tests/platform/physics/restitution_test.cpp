#include <algorithm>
#include <cmath>

#include "physics_fixture.h"

namespace jr::test {
namespace {

struct Bounce {
    float ground;   // restitution of the static box it falls on
    float ball;     // restitution of the falling ball's collider
    float expected; // height reached after the first bounce, as a share of the drop
};

// A ball-like body whose bottom is 0.5 below its origin falls onto the ground at y = 0; this is how
// high its bottom climbs back after the first contact.
class BounceTest : public PhysicsTest {
  protected:
    float first_bounce_top(SceneObject& o) {
        const Body& body = *o.get<Body>();
        bool bounced = false;
        float top = 0;
        for (int i = 0; i < 240; ++i) {
            step();
            const float v = body.velocity().y;
            const float bottom = o.transform().position().y - 0.5f;
            if (!bounced && v > 0.05f && bottom < 0.2f) bounced = true;
            if (bounced) top = std::max(top, bottom);
            if (bounced && v < 0 && bottom > 0.2f) break; // past the top of the first bounce
        }
        return top;
    }
};

class Restitution : public BounceTest, public ::testing::WithParamInterface<Bounce> {};

// The ball's bottom starts 2 above the box.
TEST_P(Restitution, BallComesBackUpToTheSquareOfTheLargerSidesShare) {
    const Bounce b = GetParam();
    ground().get<BoxCollider>()->set_restitution(b.ground);
    SceneObject& o = ball("Ball", {0, 2.5f, 0});
    o.get<SphereCollider>()->set_restitution(b.ball);
    const float top = first_bounce_top(o);
    EXPECT_NEAR(top / 2.0f, b.expected, 0.07f) << "ground " << b.ground << ", ball " << b.ball;
}

INSTANTIATE_TEST_SUITE_P(Sides, Restitution,
                         ::testing::Values(Bounce{0.8f, 0, 0.64f},    // a bouncy pad bounces a plain body
                                           Bounce{0, 0.8f, 0.64f},    // and a bouncy body off plain ground
                                           Bounce{0.5f, 0.8f, 0.64f}, // the larger side, not the product
                                           Bounce{0, 0, 0}));

TEST_F(BounceTest, RestitutionIsClampedAndTakesEffectOnALiveCollider) {
    SceneObject& g = ground();
    BoxCollider& c = *g.get<BoxCollider>();
    c.set_restitution(-1);
    EXPECT_EQ(c.restitution(), 0);
    c.set_restitution(3);
    EXPECT_EQ(c.restitution(), 1);
    c.set_restitution(std::nanf(""));
    EXPECT_EQ(c.restitution(), 0);

    // Made bouncy after it joined the world, while the ball is already falling.
    c.set_restitution(0);
    SceneObject& o = ball("Ball", {0, 2.5f, 0});
    step();
    c.set_restitution(0.8f);
    EXPECT_GT(first_bounce_top(o), 1.0f);
}

TEST_F(BounceTest, ABodyBouncesAsItsBounciestSolidCollider) {
    ground();
    SceneObject& o = make("Crate", {0, 2.5f, 0});
    o.add<Body>();
    SceneObject& core = make("Core", {0, 2.5f, 0}, &o);
    core.add<SphereCollider>().set_radius(0.5f);
    SceneObject& shell = make("Shell", {0, 2.5f, 0}, &o);
    auto& s = shell.add<SphereCollider>();
    s.set_radius(0.3f);
    s.set_restitution(0.8f);
    EXPECT_NEAR(first_bounce_top(o) / 2.0f, 0.64f, 0.07f);
}

} // namespace
} // namespace jr::test
