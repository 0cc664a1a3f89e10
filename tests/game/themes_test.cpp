// The twelve shipped themes: each its own palette, hills of their own colour apart from the ground,
// and boards that keep clear of the colours of what lies or falls on them (coins, fuel, gems, hazards
// and the figures of both kinds, which pay only when pushed, so must not pass for a board). And the help
// card over the first levels: pictures of both gestures, clear of the runner.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/Level.h"
#include "game/Level_S.h"
#include "platform/render/camera.h"
#include "platform/render/image_file.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/ui_walk.h"
#include "player/GG.h"
#include "support/game_fixture.h"

namespace {

using game_test::GameFixture;

float apart(jr::Color a, jr::Color b) {
    return glm::length(jr::Vec3(a) - jr::Vec3(b));
}

// The colours of the materials drawn on `o` and below.
std::vector<jr::Color> colours_of(const jr::SceneObject& o) {
    std::vector<jr::MeshRenderer*> renderers;
    o.get_all_in_children(renderers, true);
    std::vector<jr::Color> out;
    for (const jr::MeshRenderer* r : renderers)
        if (r->material) out.push_back(r->material->color);
    return out;
}

TEST(Themes, EachHasItsOwnLookAndKeepsWhatLiesOnTheTrackReadable) {
    GameFixture game;
    const jr::SceneObject& holder = Level_S::_->object();
    const std::vector<jr::Ref<jr::Material>>& mats = Level_S::_->_mat_Gamma;
    auto index_of = [&](const std::string& name) {
        for (std::size_t i = 0; i < mats.size(); ++i)
            if (mats[i] && mats[i]->name() == name) return i;
        ADD_FAILURE() << "no theme material " << name;
        return std::size_t{0};
    };
    const std::size_t board = index_of("Theme_Board"), ground = index_of("Theme_Ground"),
                      hill = index_of("Theme_Hill");

    // What lies on the boards: the coin's, the fuel's, the gem's, the hazard's and the figures' colours.
    std::vector<jr::Color> on_track;
    for (const char* t : {"Coin", "Fuel", "Hazard", "Fig_A", "Fig_B"})
        for (jr::Color c : colours_of(*game.scene().find_template(t))) on_track.push_back(c);
    const jr::SceneObject* gem = game.find("Levels/Level 2").find("Rubin");
    ASSERT_NE(gem, nullptr);
    for (jr::Color c : colours_of(*gem)) on_track.push_back(c);

    std::vector<std::vector<jr::Color>> palettes;
    std::set<std::tuple<float, float, float>> hills;
    ASSERT_EQ(holder.child_count(), 12u);
    for (std::size_t i = 0; i < holder.child_count(); ++i) {
        SCOPED_TRACE("theme " + std::to_string(i));
        const Level* theme = holder.child(i)->get<Level>();
        ASSERT_NE(theme, nullptr);
        ASSERT_GE(theme->_col_Gamm.size(), mats.size()) << "a colour for every theme material";
        std::vector<jr::Color> palette{theme->_col_Cam};
        palette.insert(palette.end(), theme->_col_Gamm.begin(), theme->_col_Gamm.end());
        palettes.push_back(palette);

        const jr::Color b = theme->_col_Gamm[board];
        for (jr::Color c : on_track)
            EXPECT_GT(apart(b, c), 0.3f) << "a board against a pick-up, figure or hazard";
        EXPECT_GT(apart(theme->_col_Gamm[hill], theme->_col_Gamm[ground]), 0.15f)
            << "hills stand off the ground";
        const jr::Color h = theme->_col_Gamm[hill];
        hills.insert({h.x, h.y, h.z});
    }
    EXPECT_EQ(hills.size(), palettes.size()) << "every theme its own hills";
    for (std::size_t i = 0; i < palettes.size(); ++i)
        for (std::size_t j = i + 1; j < palettes.size(); ++j) {
            float total = 0;
            for (std::size_t k = 0; k < palettes[i].size(); ++k)
                total += apart(palettes[i][k], palettes[j][k]);
            EXPECT_GT(total, 1.0f) << "themes " << i << " and " << j << " look alike";
        }
}

} // namespace

namespace {

class CardFinder final : public jr::UIVisitor {
  public:
    explicit CardFinder(const jr::SceneObject* card) : card_(card) {}
    void visit(const jr::UINode& node) override {
        if (node.object == card_) rect = node.rect;
        if (node.object->is_descendant_of(*card_)) {
            if (const auto* raw = node.object->get<jr::RawImage>()) pictures.push_back(raw->texture);
        }
    }
    jr::Rect rect{};
    std::vector<std::string> pictures;

  private:
    const jr::SceneObject* card_;
};

TEST(HelpCard, ShowsBothGesturesAsPicturesClearOfTheRunner) {
    GameFixture game;
    game.frame();
    jr::SceneObject& card = game.find("Canvas/Help/Card");
    ASSERT_TRUE(card.active_in_hierarchy()) << "the first level opens with it";
    const jr::Camera& cam = *jr::Camera::main(game.scene());
    const jr::Vec2 screen(static_cast<float>(cam.viewport_width()),
                          static_cast<float>(cam.viewport_height()));
    CardFinder finder(&card);
    jr::walk_ui(*game.find("Canvas").get<jr::Canvas>(), screen, finder);

    ASSERT_EQ(finder.pictures.size(), 2u) << "a picture for each gesture";
    for (const std::string& t : finder.pictures) {
        jr::ImageRgba image;
        const jr::Result<void> read =
            jr::read_image(std::string(JETRUN_SOURCE_DIR "/assets/textures/") + t + ".png", image);
        EXPECT_TRUE(read) << read.error();
    }
    // The runner, feet to helmet, lies wholly below the card.
    const jr::Vec3 feet = game.gg()->transform().position();
    const float head = cam.world_to_screen_point(feet + jr::Vec3(0, 1.9f, 0)).y;
    EXPECT_LT(head, finder.rect.min.y);
    EXPECT_GT(cam.world_to_screen_point(feet).y, 0);
}

} // namespace
