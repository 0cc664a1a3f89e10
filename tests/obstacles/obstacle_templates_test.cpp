// The obstacle templates as authored in assets/templates, built into a small level and played with
// the test body of the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "obstacle_scene.h"
#include "obstacles/box_.h"
#include "platform/content/assets.h"
#include "platform/content/content_file.h"
#include "platform/content/object_builder.h"
#include "platform/physics/collider.h"
#include "platform/physics/raycast_hit.h"
#include "platform/ui/ui_group.h"

namespace {

using obstacle_test::ObstacleScene;

const char* const kTemplates[] = {"box_Chip",   "box_Crate", "box_Bomb", "box_Blast", "box_Spike",
                                  "box_Hopper", "box_Gift",  "box_Ball", "Gate_Lift"};

class ObstacleTemplates : public ::testing::Test {
  protected:
    ObstacleTemplates() {
        const std::string dir = JETRUN_SOURCE_DIR "/assets";
        jr::Result<void> loaded = assets.load(dir);
        EXPECT_TRUE(loaded) << loaded.error();
        jr::ObjectBuilder builder(s.scene, assets);
        std::vector<jr::ContentFile> files;
        files.reserve(std::size(kTemplates));
        for (const char* name : kTemplates) {
            jr::ContentFile f{dir + "/templates/" + name + ".json", name, {}};
            std::ifstream in(f.path);
            f.json = nlohmann::json::parse(in, nullptr, false);
            EXPECT_FALSE(f.json.is_discarded()) << f.path;
            files.push_back(std::move(f));
        }
        for (const jr::ContentFile& f : files) EXPECT_EQ(builder.add_template(f), f.name);
        builder.set_fields();
        EXPECT_TRUE(builder.ok()) << builder.error_text();
        if (builder.ok()) builder.move_templates_into_scene();
    }

    /// A copy of template `name` standing at `at` under the level root.
    jr::SceneObject& place(const char* name, jr::Vec3 at) {
        const jr::SceneObject* t = s.scene.find_template(name);
        EXPECT_NE(t, nullptr) << name;
        return s.scene.instantiate(*t, at, jr::kIdentity, s.level);
    }

    /// A frozen board of the track generator's rows (its top 0.15 above `at`).
    jr::SceneObject& board(jr::Vec3 at) {
        jr::SceneObject& b = s.scene.create("Doska", s.level);
        b.transform().set_position(at);
        jr::Body& body = b.add<jr::Body>();
        body.set_use_gravity(false);
        body.set_constraints(jr::Body::kFreezeAll);
        b.add<jr::BoxCollider>().set_size({1, 0.3f, 1});
        return b;
    }

    /// The boxes left under the level root.
    std::size_t boxes() const {
        std::vector<box_*> out;
        s.level->get_all_in_children(out);
        return out.size();
    }

    /// The test body standing on the floor at `at` and running forward.
    void run_from(jr::Vec3 at, float speed = 5) {
        s.player->transform().set_position(at);
        s.player_body->set_velocity({0, 0, speed});
    }

    ObstacleScene s;
    jr::Assets assets;
};

TEST_F(ObstacleTemplates, APrizeCrateAtItsHeightIsStruckByThePlayerAndBursts) {
    jr::SceneObject& crate = *place("box_Crate", {0.5f, 0, 6}).child(0);
    EXPECT_NEAR(crate.transform().position().y, 0.98f, 1e-4f);
    jr::SceneObject& above = board({0.5f, 1.5f, 6}); // the lowest board row passes just above it
    const jr::Ref<jr::SceneObject> ref(&crate);
    s.frames(100);
    ASSERT_TRUE(ref) << "it hangs untouched until the player comes";
    s.scene.destroy(above); // the test body would stop at it, where the player breaks it
    run_from({0.5f, 0, 2});
    for (int i = 0; i < 200 && ref; ++i) s.frame();
    EXPECT_FALSE(ref);
    // Struck by the capsule, not the feet, so the points show.
    ASSERT_EQ(s.popups().size(), 1u);
    EXPECT_EQ(s.popups()[0].text, "+5");
    EXPECT_FALSE(s.level_children("box_Chip").empty());
    s.frames(150);
    EXPECT_TRUE(s.level_children("box_Chip").empty()) << "the chips go by themselves";
}

TEST_F(ObstacleTemplates, ABombAmongCratesPaysThemAllAndItsMarkerGoesByItself) {
    place("box_Bomb", {0.5f, 0, 8});
    for (float x : {-0.5f, 1.5f}) place("box_Crate", {x, 0, 8});
    s.frames(60);
    EXPECT_EQ(boxes(), 3u) << "a bomb next to crates must not touch them";
    run_from({0.5f, 0, 4});
    for (int i = 0; i < 200 && s.level_children("box_Blast").empty(); ++i) s.frame();
    ASSERT_EQ(s.level_children("box_Blast").size(), 1u);
    EXPECT_EQ(boxes(), 0u);
    EXPECT_EQ(s.score->_real, 10);
    s.frames(100);
    EXPECT_TRUE(s.level_children("box_Blast").empty());
}

TEST_F(ObstacleTemplates, HangingBoxesWaitInTheAirUntilStruck) {
    const struct {
        const char* name;
        jr::Vec3 at; // where its box hangs when the template stands on the floor
    } cases[] = {
        {"box_Hopper", {-0.5f, 0.98f, 20}}, {"box_Gift", {-0.5f, 2.3f, 30}}, {"box_Ball", {-0.5f, 2.3f, 40}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        jr::SceneObject& box = *place(c.name, {c.at.x, 0, c.at.z}).child(0);
        // Board rows at both heights may pass this spot; neither touches the box.
        board({c.at.x, 1.5f, c.at.z});
        if (c.at.y > 2) board({c.at.x, 3, c.at.z});
        s.frames(100);
        EXPECT_NEAR(box.transform().position().y, c.at.y, 1e-4f);
        box.get<box_>()->on_contact_begin(ObstacleScene::contact(*s.gg_collider));
        s.frames(20);
        EXPECT_GT(std::abs(box.transform().position().y - c.at.y), 0.05f) << "struck, it moves";
    }
}

TEST_F(ObstacleTemplates, RunningIntoASpikeBlockEndsTheLevel) {
    place("box_Spike", {-1.5f, 0, 6});
    const jr::Ref<GG> gg(s.gg);
    run_from({-1.5f, 0, 2});
    for (int i = 0; i < 200 && gg; ++i) s.frame();
    EXPECT_FALSE(gg);
    EXPECT_TRUE(s.all->_cg_Again->object().active_self());
}

TEST_F(ObstacleTemplates, TheLiftGateThrowsThePlayerUpAndLetsTheTrackRaysThrough) {
    place("Gate_Lift", {0, 0, 6});
    s.frame();
    jr::RaycastHit hit;
    ASSERT_TRUE(s.world->raycast({0.5f, 5, 6}, {0, -1, 0}, 5, hit));
    EXPECT_EQ(&hit.collider->object(), s.floor);
    run_from({0, 0, 2});
    float top_speed = 0;
    for (int i = 0; i < 200; ++i) {
        s.frame();
        top_speed = std::max(top_speed, s.player_body->velocity().y);
    }
    EXPECT_GT(top_speed, 15);
}

} // namespace
