// The shipped looks of what lies on the track: what pays, what is pushed and what kills each have a
// main colour and shape of their own, far apart between paying and killing, and none wears a theme
// colour, so that they read the same in every theme.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Level_S.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive.h"
#include "platform/scene/scene.h"
#include "support/game_fixture.h"

namespace {

using game_test::GameFixture;

enum class Kind { Pays, Pushed, Kills };

struct Look {
    std::string name;
    Kind kind;
    jr::Primitive mesh;
    jr::Vec3 colour;
};

// The renderer that covers the most of the object: its mesh and colour are what a player sees.
Look main_look(const jr::SceneObject& o, const std::string& name, Kind kind) {
    std::vector<jr::MeshRenderer*> renderers;
    o.get_all_in_children(renderers, true);
    Look best{name, kind, jr::Primitive::Box, jr::Vec3(0)};
    float most = -1;
    for (const jr::MeshRenderer* r : renderers) {
        const jr::Vec3 s = r->object().transform().lossy_scale();
        const float volume = std::abs(s.x * s.y * s.z);
        if (volume <= most || !r->material) continue;
        most = volume;
        best.mesh = r->mesh;
        best.colour = jr::Vec3(r->material->color);
    }
    return best;
}

TEST(PickupLooks, WhatPaysWhatIsPushedAndWhatKillsTellApart) {
    GameFixture game;
    jr::Scene& scene = game.scene();
    std::vector<Look> looks;
    const struct {
        const char* name;
        Kind kind;
    } templates[] = {{"Coin", Kind::Pays},       {"Fuel", Kind::Pays},       {"box_Crate", Kind::Pays},
                     {"box_Gift", Kind::Pays},   {"FunBox", Kind::Pushed},   {"FunBall", Kind::Pushed},
                     {"box_Ball", Kind::Pushed}, {"Fig_A", Kind::Pushed},    {"Fig_B", Kind::Pushed},
                     {"Hazard", Kind::Kills},    {"box_Spike", Kind::Kills}, {"box_Bomb", Kind::Kills}};
    for (auto t : templates) {
        const jr::SceneObject* o = scene.find_template(t.name);
        ASSERT_NE(o, nullptr) << t.name;
        looks.push_back(main_look(*o, t.name, t.kind));
    }
    const jr::SceneObject& level = game.find("Levels/Level 2");
    const jr::SceneObject* gem = level.find("Rubin");
    const jr::SceneObject* post = level.find("Barrier/Post");
    ASSERT_NE(gem, nullptr);
    ASSERT_NE(post, nullptr);
    looks.push_back(main_look(*gem, "gem", Kind::Pays));
    looks.push_back(main_look(*post, "barrier post", Kind::Kills));

    std::vector<const jr::Material*> theme;
    for (const auto& m : Level_S::_->_mat_Gamma) theme.push_back(m.get());

    for (std::size_t i = 0; i < looks.size(); ++i) {
        for (std::size_t j = i + 1; j < looks.size(); ++j) {
            const Look &a = looks[i], &b = looks[j];
            const float apart = glm::length(a.colour - b.colour);
            SCOPED_TRACE(a.name + " and " + b.name);
            // Kinds that do different things differ in colour or shape at least; paying and killing
            // differ in colour by far.
            EXPECT_TRUE(apart > 0.2f || a.mesh != b.mesh);
            if ((a.kind == Kind::Kills) != (b.kind == Kind::Kills)) {
                EXPECT_GT(apart, 0.45f);
            }
        }
    }
    // The gem and the pushed box, once both pink-red cubes, and the killing kinds among themselves.
    auto find = [&](const std::string& n) {
        for (const Look& l : looks)
            if (l.name == n) return l;
        return Look{};
    };
    // The gem, worth ten coins, in a colour of its own.
    for (const Look& l : looks)
        if (l.name != "gem") {
            EXPECT_GT(glm::length(find("gem").colour - l.colour), 0.3f) << l.name;
        }
    EXPECT_NE(find("gem").mesh, find("FunBox").mesh);
    EXPECT_GT(glm::length(find("gem").colour - find("FunBox").colour), 0.45f);
    EXPECT_GT(glm::length(find("box_Spike").colour - find("box_Bomb").colour), 0.45f);
    EXPECT_NE(find("box_Spike").mesh, find("box_Bomb").mesh);

    // None of them takes a theme's colours.
    for (auto t : templates) {
        std::vector<jr::MeshRenderer*> renderers;
        scene.find_template(t.name)->get_all_in_children(renderers, true);
        for (const jr::MeshRenderer* r : renderers)
            for (const jr::Material* m : theme) EXPECT_NE(r->material.get(), m) << t.name;
    }
}

} // namespace
