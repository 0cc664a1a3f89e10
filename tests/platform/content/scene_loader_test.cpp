/*
 * Loads the valid content folder and builds scenes from it, then checks the live objects against
 * the JSON they came from. The path under test runs from load_content(), which yields the
 * templates and shared assets, to load_scene(), which fills a Scene by index, and on to
 * instantiate(), a scene switch or dump_object(). Most checks concern references: which object a
 * path resolves to, and whether it still points there after copying or reloading. The probe types
 * record what they saw when they were attached and created, which lets the tests check the order
 * of loading as well.
 */
#include <gtest/gtest.h>

#include "content_files.h"
#include "platform/content/object_dump.h"
#include "platform/content/scene_loader.h"
#include "platform/scene/scene.h"
#include "support/expect_vec.h"

namespace {

using jr::test::expect_vec;
using jr::test::TestBox;
using jr::test::TestProbe;

class SceneLoad : public ::testing::Test {
  protected:
    void SetUp() override {
        jr::test::register_test_types();
        jr::test::write_content(dir);
        jr::Result<jr::ContentSet> r = jr::load_content(dir / "assets");
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test runs with
        // `content` still null.
        ASSERT_TRUE(r) << r.error();
        content = std::make_unique<jr::ContentSet>(std::move(r.value()));
    }
    void load_game() {
        // Index 1 is "game", the second name in scenes.json.
        jr::Result<void> r = jr::load_scene(scene, *content, 1);
        ASSERT_TRUE(r) << r.error();
    }
    // Members are destroyed in reverse order, so `scene` goes before the `content` that owns the
    // materials its probes refer to. Keep this order when adding members.
    jr::test::TempDir dir;
    std::unique_ptr<jr::ContentSet> content;
    jr::Scene scene;
};

TEST_F(SceneLoad, GameSceneComesOutAsAuthored) {
    load_game();
    ASSERT_EQ(scene.root_count(), 2u);
    jr::SceneObject& player = *scene.root(0);
    jr::SceneObject& ground = *scene.root(1);
    EXPECT_EQ(player.name, "Player");
    EXPECT_EQ(ground.name, "Ground");
    EXPECT_EQ(player.layer(), 3);
    expect_vec(player.transform().local_position(), {1, 2, 3}, 1e-4f);
    expect_vec(player.transform().local_euler(), {0, 90, 0}, 1e-4f);
    expect_vec(player.transform().local_scale(), {2, 2, 2}, 1e-4f);
    ASSERT_EQ(player.child_count(), 2u);
    jr::SceneObject& cursor = *player.child(0);
    EXPECT_EQ(cursor.name, "Cursor");
    EXPECT_EQ(player.child(1)->name, "Off");
    EXPECT_TRUE(cursor.active_in_hierarchy());
    EXPECT_FALSE(player.child(1)->active_self());
    // (0, 0, 5) scaled by 2, turned 90° about y
    expect_vec(cursor.transform().position(), {11, 2, 3}, 1e-4f);

    auto* p = player.get<TestProbe>();
    auto* g = ground.get<TestProbe>();
    ASSERT_TRUE(p && g);
    EXPECT_EQ(p->_f_fuel, 0.5f);
    EXPECT_EQ(p->_n_count, 7);
    EXPECT_TRUE(p->_b_flag);
    EXPECT_EQ(p->_str, "hi");
    expect_vec(p->_v_dir, {0, 0, 1}, 1e-4f);
    EXPECT_EQ(p->_col, jr::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(p->_trn_Target.get(), &cursor);
    EXPECT_EQ(p->_peer.get(), g);
    jr::SceneObject* board = scene.find_template("Board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(p->_pref_T.get(), board);
    EXPECT_EQ(g->_trn_Target.get(), board->child(0)) << "\"@Board/Top\" names an object inside the template";

    // Materials are shared: one object per name, with its file's values.
    auto* red = content->assets().find<jr::Material>("Red");
    auto* blue = content->assets().find<jr::Material>("Blue");
    ASSERT_TRUE(red && blue);
    // Comparing addresses, not values, is what proves the sharing: two equal copies of Red would
    // fail here.
    EXPECT_EQ(p->_mat.get(), red);
    EXPECT_EQ(g->_mat.get(), red);
    ASSERT_EQ(p->_mat_list.size(), 2u);
    EXPECT_EQ(p->_mat_list[1].get(), blue);
    EXPECT_EQ(red->color, jr::Color(1, 0, 0, 1));
    EXPECT_TRUE(red->unlit);
    EXPECT_EQ(blue->texture, "stripes");
    EXPECT_EQ(blue->texture_tiling, jr::Vec2(2, 1));

    // A named curve is copied into the field; an inline one keeps its own wrap mode.
    EXPECT_FLOAT_EQ(p->_cur.evaluate(0.5f), 1);
    // The last key is at 1, so 1.5 is mirrored back to 0.5, where the middle key has the value 1.
    // Clamping would give 0.
    EXPECT_FLOAT_EQ(p->_cur.evaluate(1.5f), 1) << "Swing ping-pongs after its last key";
    // 1.5 loops to 0.5, halfway between the values 0 and 10 with flat tangents, which gives 5.
    // Clamping would give 10.
    EXPECT_FLOAT_EQ(g->_cur.evaluate(1.5f), 5) << "the inline curve loops";

    auto* box = ground.get<TestBox>();
    ASSERT_NE(box, nullptr);
    expect_vec(box->size, {4, 1, 100}, 1e-4f);
    // TestBox copies `size` in on_attached(). Seeing the file's value here and not the default of
    // 1, 1, 1 shows that fields are set before a component is told it was attached.
    expect_vec(box->size_when_attached, {4, 1, 100}, 1e-4f);
}

TEST_F(SceneLoad, NothingWakesBeforeEveryFieldIsSet) {
    load_game();
    auto* p = scene.root(0)->get<TestProbe>();
    EXPECT_EQ(p->creations, 1);
    // on_create() stores the fuel of the peer, and 2 is Ground's value. A 0 would mean that Ground
    // still had its default, and -1 that `_peer` was not resolved yet.
    EXPECT_EQ(p->peer_fuel_at_create, 2) << "the later root's fields were set before the first root woke";
    EXPECT_EQ(scene.root(0)->child(1)->get<TestProbe>()->creations, 0) << "an inactive object stays asleep";
    EXPECT_EQ(scene.find_template("Board")->get<TestProbe>()->creations, 0) << "templates never run";
}

TEST_F(SceneLoad, TemplateCopiesPointIntoThemselves) {
    load_game();
    jr::SceneObject* board = scene.find_template("Board");
    jr::SceneObject& copy = scene.instantiate(*board, {0, 0, 10}, jr::kIdentity, nullptr);
    auto* root = copy.get<TestProbe>();
    ASSERT_NE(root, nullptr);
    jr::SceneObject* top = copy.child(0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(root->_trn_Target.get(), top);
    EXPECT_EQ(root->_peer.get(), top->get<TestProbe>());
    EXPECT_EQ(root->_pref_T.get(), &copy) << "the template naming its own root names the copy's root";
    // The material lies outside the template, so the copy shares it instead of getting its own.
    EXPECT_EQ(root->_mat.get(), content->assets().find<jr::Material>("Red"));
    EXPECT_EQ(top->layer(), 2);
    EXPECT_EQ(top->get<TestProbe>()->_f_fuel, 3);
    expect_vec(top->get<TestBox>()->size_when_attached, {1, 2, 3}, 1e-4f);
    // Top sits at (0, 1, 0) below its root, and the copy's root was placed at (0, 0, 10).
    expect_vec(top->transform().position(), {0, 1, 10}, 1e-4f);
    EXPECT_EQ(root->creations, 1);

    // A reference from one template to another stays on the other template.
    jr::SceneObject& coin = scene.instantiate(*scene.find_template("Coin"));
    EXPECT_EQ(coin.get<TestProbe>()->_pref_T.get(), board);
}

TEST_F(SceneLoad, ReloadingBuildsAFreshSceneAndKeepsTheTemplates) {
    // Scene::load_scene() gets only an index, so this callback links it to the content folder. It
    // has to return void because a failing ASSERT returns from the function it stands in.
    scene.set_scene_loader([this](jr::Scene& s, int index) {
        jr::Result<void> r = jr::load_scene(s, *content, index);
        ASSERT_TRUE(r) << r.error();
    });
    ASSERT_TRUE(jr::load_scene(scene, *content, 0));
    ASSERT_EQ(scene.root_count(), 1u);
    EXPECT_EQ(scene.root(0)->name, "Boot");
    jr::SceneObject* board = scene.find_template("Board");

    // The first round replaces Boot with the game scene; the next two replace the game scene with
    // a new build of itself.
    for (int round = 0; round < 3; ++round) {
        // A Ref reads as false once its object is gone, so it can be tested after the switch, when
        // a raw pointer would dangle.
        jr::Ref<jr::SceneObject> old_root = scene.root(0);
        scene.load_scene(1);
        scene.frame(0.02f);
        EXPECT_FALSE(old_root) << "round " << round;
        ASSERT_EQ(scene.root_count(), 2u);
        EXPECT_EQ(scene.find_template("Board"), board);
        auto* p = scene.find("Player")->get<TestProbe>();
        EXPECT_EQ(p->_trn_Target.get(), scene.find("Player/Cursor"));
        EXPECT_EQ(p->_pref_T.get(), board);
        // A count of 1 in every round means a newly built probe; an old one woken again would have
        // counted further.
        EXPECT_EQ(p->creations, 1);
    }
}

TEST_F(SceneLoad, ASceneOutsideTheListIsRefusedAndNothingChanges) {
    // The valid indices are 0 and 1, so 2 is the first one past the end.
    jr::Result<void> r = jr::load_scene(scene, *content, 2);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "no scene 2 in the build list (it has 2)");
    EXPECT_EQ(scene.root_count(), 0u);
    // A successful load makes Board available, so null here shows that the index is checked before
    // the templates are added.
    EXPECT_EQ(scene.find_template("Board"), nullptr);
}

TEST_F(SceneLoad, DumpShowsTheObjectInTheFileForm) {
    load_game();
    const nlohmann::json j = jr::dump_object(*scene.root(0));
    EXPECT_EQ(j["name"], "Player");
    EXPECT_EQ(j["layer"], 3);
    EXPECT_NEAR(j["euler"][1].get<float>(), 90, 1e-3);
    const nlohmann::json& probe = j["components"][0];
    EXPECT_EQ(probe["type"], "TestProbe");
    EXPECT_EQ(probe["_f_fuel"], 0.5);
    EXPECT_EQ(probe["_trn_Target"], "Player/Cursor");
    // The file only said "Swing", but the field holds a copy of the curve, so the dump writes it
    // out in full with its keys and wrap mode.
    EXPECT_EQ(probe["_cur"]["post"], "ping-pong");
    EXPECT_EQ(probe["_cur"]["keys"].size(), 3u);
    ASSERT_EQ(j["children"].size(), 2u);
    EXPECT_EQ(j["children"][1]["name"], "Off");
    EXPECT_EQ(j["children"][1]["active"], false);
}

} // namespace
