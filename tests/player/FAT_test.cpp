/*
 * Tests two per-frame effects by running frames of fixed length and looking at the results. The
 * first group drives a blend shape through the visibility of the rocket exhaust, which the effect
 * reaches through the character's global reference. The second checks a strip that shifts itself
 * once and scrolls a material shared with other strips. Both scroll and swelling have to follow
 * scaled game time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/render/material.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/scene.h"
#include "player/Accel.h"
#include "player/FAT.h"
#include "player/GG.h"

namespace {

constexpr float kDt = 1.0f / 60;

// The body effect with the one thing it reads of the character: the rocket exhaust under its pack.
// The character's behaviour sits on an inactive object, so none of its own handlers run.
struct BodyScene {
    // The player is made inactive before GG is added, so GG::_ has to be set by hand. The exhaust
    // hangs under the pack, which lets a test hide it either directly or through its parent.
    BodyScene() {
        jr::SceneObject& player = scene.create("Player");
        player.set_active(false);
        GG::_ = &player.add<GG>();
        pack = &scene.create("Pack");
        exhaust = &scene.create("Exhaust", pack);
        exhaust->set_active(false);
        GG::_->_trn_Roket_Emitor = exhaust;
        jr::SceneObject& torso = scene.create("Torso");
        skin = &torso.add<jr::SkinnedMeshRenderer>();
        fat = &torso.add<FAT>();
    }
    void run(float seconds) {
        // Rounding keeps the frame count right when the float division lands just below a whole
        // number: 0.25 s must give 15 frames, not 14.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) scene.frame(kDt);
    }
    float weight() const { return skin->blend_shape_weight(0); }

    jr::Scene scene;
    jr::SceneObject* pack = nullptr;
    jr::SceneObject* exhaust = nullptr;
    jr::SkinnedMeshRenderer* skin = nullptr;
    FAT* fat = nullptr;
};

TEST(FAT, SwellsInHalfASecondOfExhaustAndStaysFull) {
    BodyScene s;
    EXPECT_EQ(FAT::_.get(), s.fat);
    s.exhaust->set_active(true);
    s.run(0.25f);
    // The blend rises by 2 per second, so 15 frames bring it to 0.5, a weight of 50.
    EXPECT_NEAR(s.weight(), 50, 1e-3f);
    s.run(0.25f);
    EXPECT_NEAR(s.weight(), 100, 1e-3f);
    // A further second would carry the blend to 3 if it were not held at 1.
    s.run(1);
    EXPECT_FLOAT_EQ(s.weight(), 100);
    EXPECT_FLOAT_EQ(s.fat->_f_blend, 1);
}

TEST(FAT, ShrinksWhenTheExhaustDoesNotShow) {
    // Being switched on is not enough: the exhaust must also be visible through its parent, and a
    // missing reference counts as not showing.
    const struct {
        const char* what;
        bool exhaust_on;
        bool pack_on;
        bool has_exhaust;
    } cases[] = {
        {"exhaust off", false, true, true},
        {"exhaust on but its pack hidden", true, false, true},
        {"no exhaust at all", true, true, false},
    };
    for (const auto& c : cases) {
        BodyScene s;
        // Starts fully swollen, so a quarter of a second of shrinking leaves 50 and the following
        // second has to stop at 0.
        s.fat->_f_blend = 1;
        s.exhaust->set_active(c.exhaust_on);
        s.pack->set_active(c.pack_on);
        if (!c.has_exhaust) GG::_->_trn_Roket_Emitor = nullptr;
        s.run(0.25f);
        EXPECT_NEAR(s.weight(), 50, 1e-3f) << c.what;
        s.run(1);
        EXPECT_FLOAT_EQ(s.weight(), 0) << c.what;
    }
}

TEST(FAT, AScaleOfZeroFreezesTheSwelling) {
    BodyScene s;
    s.exhaust->set_active(true);
    s.run(0.1f);
    const float w = s.weight();
    // The exhaust stays on, so with unscaled time this second would fill the body to 100.
    s.scene.time().set_time_scale(0);
    s.run(1);
    EXPECT_FLOAT_EQ(s.weight(), w) << "the swelling follows game time";
}

TEST(Accel, ShiftsByAWholeNumberOfUnitsFromMinusThreeToTwo) {
    std::set<int> shifts;
    // Each seed gives one draw. 300 fixed seeds are plenty to bring up all six values, and the
    // outcome is the same on every run.
    for (int seed = 0; seed < 300; ++seed) {
        jr::Scene scene;
        scene.random().set_seed(seed);
        jr::SceneObject& strip = scene.create("Strip");
        strip.transform().set_position({1, 10, 4});
        strip.add<Accel>();
        EXPECT_FLOAT_EQ(strip.transform().position().y, 10) << "not before its first frame";
        scene.frame(kDt);
        const jr::Vec3 p = strip.transform().position();
        EXPECT_FLOAT_EQ(p.x, 1);
        EXPECT_FLOAT_EQ(p.z, 4);
        const float shift = p.y - 10;
        // An exact comparison is fine here: 10 and the small whole shifts are represented exactly
        // in a float.
        ASSERT_EQ(shift, std::round(shift));
        shifts.insert(static_cast<int>(shift));
        scene.frame(kDt);
        EXPECT_FLOAT_EQ(strip.transform().position().y, p.y) << "only once";
    }
    EXPECT_EQ(shifts, (std::set<int>{-3, -2, -1, 0, 1, 2}));
}

TEST(Accel, ScrollsTheSharedTextureOneHeightPerSecondOfGameTime) {
    jr::Scene scene;
    jr::Material strip_look{"Strip"};
    strip_look.texture_offset = {0.3f, 0.3f};
    // Both strips write the same material. If each added its own step instead of setting the
    // offset from the time, the texture would scroll twice as fast.
    for (const char* name : {"A", "B"}) scene.create(name).add<Accel>()._mat = &strip_look;
    scene.time().set_time_scale(0.5f);
    for (int i = 0; i < 30; ++i) scene.frame(kDt);
    EXPECT_FLOAT_EQ(strip_look.texture_offset.x, 0);
    // 30 frames of 1/60 s at half speed are 0.25 s of game time; the starting offset of 0.3 is
    // overwritten, not added to.
    EXPECT_NEAR(strip_look.texture_offset.y, -0.25f, 1e-5f);
    EXPECT_NEAR(strip_look.texture_offset.y, -static_cast<float>(scene.time().time()), 1e-6f);
}

} // namespace
