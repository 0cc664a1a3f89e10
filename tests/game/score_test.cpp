// The score counter on the real game scene: popups, the label, and awards during teardown.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/ALL.h"
#include "game/SCORE.h"
#include "platform/render/camera.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene.h"
#include "platform/ui/label.h"
#include "player/GG.h"
#include "support/game_fixture.h"
#include "track/Fig_Emiter.h"

namespace {

using game_test::GameFixture;

// Level 3 is the first one without the help panel, so the tests that use this store need not close
// it. The total of 41 makes any payment show as a different number.
constexpr const char* kStored41 = R"({"int": {"_lvl_N": 3, "_lvl_Real": 3}, "float": {"_real_Score": 41}})";

// Pays when it is destroyed, as exploding boxes and debris do; notes what the payment did.
class PaysOnDestroy : public jr::Behaviour {
  public:
    // Tries both ways of paying, with a popup and hidden. If the counter is already gone the
    // method returns with ran still false, and the tests that require ran then fail instead of
    // passing without having tried.
    void on_destroy() override {
        SCORE* score = SCORE::_.get();
        if (!score) return;
        const float before = score->_real;
        score->fn_SCORE(10, transform().position());
        score->fn_SCORE_Hide(10, transform().position());
        ran = true;
        paid = score->_real != before;
    }
    // Static, because the tests read the flags after the object that set them has been destroyed.
    inline static bool ran = false;
    inline static bool paid = false;
};

void add_payer(jr::SceneObject& parent) {
    // The flags outlive a test, so they are cleared before each new payer; otherwise an earlier
    // run could satisfy the check.
    PaysOnDestroy::ran = PaysOnDestroy::paid = false;
    parent.scene().create("Payer", &parent).add<PaysOnDestroy>();
}

std::string shown(GameFixture& game) {
    return game.find("Canvas/Score").get<jr::Label>()->text();
}

// The popups under the level root.
std::vector<jr::SceneObject*> popups(GameFixture& game) {
    // Popups are recognised by the name of the _par_Score object they are made from, and only
    // direct children of the level root are looked at.
    std::vector<jr::SceneObject*> out;
    jr::SceneObject& root = *game.all()._cur_LEVEL;
    for (std::size_t i = 0; i < root.child_count(); ++i)
        if (root.child(i)->name == game.score()._par_Score->name) out.push_back(root.child(i));
    return out;
}

TEST(FlowScore, AwardShowsAPopupUnderTheLevelRootForASecond) {
    GameFixture game(kStored41);
    game.frame();
    EXPECT_EQ(shown(game), "41");
    ASSERT_TRUE(popups(game).empty());

    const jr::Vec3 at{0.5f, 1, 6};
    game.score().fn_SCORE(1, at);
    // The score itself changes within the call, while the label is checked after the next frame.
    EXPECT_EQ(game.score()._real, 42);
    std::vector<jr::SceneObject*> made = popups(game);
    ASSERT_EQ(made.size(), 1u);
    // A Ref turns false once its object is destroyed, so the popup can still be asked about after
    // its time is up, where a plain pointer would dangle.
    jr::Ref<jr::SceneObject> popup = made[0];
    EXPECT_EQ(popup->transform().position(), at);
    EXPECT_EQ(popup->transform().rotation(), jr::Camera::main(game.scene())->transform().rotation());
    std::vector<jr::TextMesh*> texts;
    popup->get_all_in_children(texts);
    ASSERT_FALSE(texts.empty());
    for (const jr::TextMesh* t : texts) EXPECT_EQ(t->text(), "+1");
    game.frame();
    EXPECT_EQ(shown(game), "42");

    const double spawned = game.scene().time().time();
    // The two checks, at 0.95 and 1.05 seconds after the spawn, enclose the popup's one-second
    // life without depending on the exact frame in which it goes.
    game.run_until([&] { return game.scene().time().time() - spawned >= 0.95; }, 120);
    EXPECT_TRUE(popup);
    game.run_until([&] { return game.scene().time().time() - spawned >= 1.05; }, 10);
    EXPECT_FALSE(popup) << "gone a second after it was spawned";

    game.score().fn_SCORE(10, at);
    popup = popups(game).at(0);
    // The list still points at the texts of the first popup, which no longer exists, so it has to
    // be emptied before it is used again.
    texts.clear();
    popup->get_all_in_children(texts);
    for (const jr::TextMesh* t : texts) EXPECT_EQ(t->text(), "+10");
}

// 41 + 100 gives 141 on the label, with nothing added under the level root.
TEST(FlowScore, HiddenAwardAddsWithoutAPopup) {
    GameFixture game(kStored41);
    game.score().fn_SCORE_Hide(100, {0, 1, 5});
    game.frame();
    EXPECT_EQ(shown(game), "141");
    EXPECT_TRUE(popups(game).empty());
}

TEST(FlowScore, LabelShowsTheScoreAtOnce) {
    // Neither plain truncation nor rounding to the nearest gives this table: 12.95 shows 13, where
    // truncation gives 12, and 7.89 shows 7, where rounding gives 8. 0.99999994 is the largest
    // float below 1 and has to show as 1.
    const struct {
        float real;
        const char* shown;
    } cases[] = {{41, "41"}, {12.95f, "13"}, {7.89f, "7"}, {0.99999994f, "1"}, {0, "0"}};
    GameFixture game;
    for (auto c : cases) {
        game.score()._real = c.real;
        game.frame();
        EXPECT_EQ(shown(game), c.shown) << c.real;
    }
}

TEST(FlowScore, PastTheFinishPopupsRingTheFigureEmitter) {
    GameFixture game(kStored41);
    ASSERT_TRUE(game.launch_from_finish(0));
    game.frame(10);
    // The ring placement applies past the finish, so the test first makes sure the character is
    // there.
    ASSERT_GT(game.gg()->transform().position().z, game.all()._f_Finish) << "on its way to the ladder";
    ASSERT_TRUE(Fig_Emiter::_);
    const jr::Vec3 centre = Fig_Emiter::_->transform().position();
    // A position far from what is expected: past the finish the popups gather around the emitter
    // instead of the place asked for.
    const jr::Vec3 asked{0, 1, 3};
    for (int i = 0; i < 20; ++i) game.score().fn_SCORE(1, asked);
    const std::vector<jr::SceneObject*> made = popups(game);
    ASSERT_EQ(made.size(), 20u);
    for (const jr::SceneObject* p : made) {
        const jr::Vec3 d = p->transform().position() - centre;
        EXPECT_NEAR(d.y, 0, 1e-4f);
        // Distance in the ground plane. The popups keep the emitter's height and lie between 8.5
        // and 10 units from it.
        const float r = std::sqrt(d.x * d.x + d.z * d.z);
        EXPECT_GE(r, 8.5f - 1e-4f);
        EXPECT_LE(r, 10 + 1e-4f);
    }
    // Two awards with the same arguments must not land on the same spot.
    EXPECT_NE(made[0]->transform().position(), made[1]->transform().position());
}

TEST(FlowScore, RebuildRemovesTheOldLevelAndPaysNothingForIt) {
    GameFixture game(kStored41);
    // Brings the score to 43 and leaves a popup under the root that is about to be removed.
    game.score().fn_SCORE(2, {0, 1, 4});
    jr::Ref<jr::SceneObject> popup = popups(game).at(0);
    jr::Ref<jr::SceneObject> old_root = game.all()._cur_LEVEL.get();
    add_payer(*game.all()._cur_LEVEL);
    ASSERT_TRUE(game.hit_hazard());
    game.tap_on("Canvas/Again/Retry");

    ASSERT_TRUE(game.run_until([&] { return game.all()._cur_LEVEL.get() != old_root.get(); }, 10));
    EXPECT_TRUE(game.all()._b_isApplicationQuitting) << "the frame of the teardown";
    EXPECT_FALSE(old_root);
    EXPECT_FALSE(popup);
    // Checked along with paid, since paid is also false when on_destroy was never reached.
    EXPECT_TRUE(PaysOnDestroy::ran);
    EXPECT_FALSE(PaysOnDestroy::paid);
    EXPECT_TRUE(popups(game).empty()) << "no popup under the new root either";
    // Back at the stored total: the 2 points of the lost attempt are gone and the payer added
    // nothing.
    EXPECT_EQ(game.score()._real, 41);
    // The flag that blocks payments is still up in the frame of the teardown and has to be down
    // one frame later; after that an award counts again, 41 + 1 = 42.
    game.frame();
    EXPECT_FALSE(game.all()._b_isApplicationQuitting);
    game.score().fn_SCORE(1, {0, 1, 4});
    EXPECT_EQ(game.score()._real, 42) << "paying again once the level is ready";
}

TEST(FlowScore, QuittingPaysNothing) {
    GameFixture game(kStored41);
    // Under the game manager's own object: it goes first, while the manager and the counter stand.
    add_payer(game.find("Game"));
    game.relaunch();
    ASSERT_TRUE(PaysOnDestroy::ran);
    EXPECT_FALSE(PaysOnDestroy::paid);
}

} // namespace

namespace {

TEST(FlowScore, TheCounterNeverShowsAScoreThatWasNotStored) {
    // From the launch's first frame on: a first launch with no points, and one with 41 stored.
    const struct {
        const char* prefs;
        const char* total;
    } cases[] = {{"", "0"}, {kStored41, "41"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        std::vector<std::string> texts;
        GameFixture game(c.prefs, [&](GameFixture& g) {
            const std::string t = g.find("Canvas/Score").get<jr::Label>()->text();
            if (texts.empty() || texts.back() != t) texts.push_back(t);
        });
        game.frame(3);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back(), c.total);
        for (const std::string& t : texts) EXPECT_TRUE(t.empty() || t == c.total) << "showed " << t;
    }
}

} // namespace
