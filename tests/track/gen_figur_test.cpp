#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/scene/random.h"
#include "platform/scene/type_registry.h"
#include "pushables_scene.h"
#include "track/Fig_A.h"
#include "track/Fig_B.h"
#include "track/GEN_FIGUR.h"

namespace {

using push_test::PushScene;

using Cell = std::tuple<std::string, float, float, float>;

constexpr int kSeed = 17;

/// The spawner with figure templates of both kinds.
struct Spawner {
    explicit Spawner(PushScene& s) {
        for (auto [name, tmpl] : {std::pair{"FigureA", &a}, std::pair{"FigureB", &b}}) {
            *tmpl = &s.scene.add_template(std::make_unique<jr::SceneObject>(s.scene, name));
            (*tmpl)->add<jr::Body>();
        }
        a->add<Fig_A>();
        b->add<Fig_B>();
        gen = &s.scene.create("Figures").add<GEN_FIGUR>();
        gen->_pref_Fig_A = a;
        gen->_pref_Fig_B = b;
        s.scene.random().set_seed(kSeed);
    }
    jr::SceneObject* a = nullptr;
    jr::SceneObject* b = nullptr;
    GEN_FIGUR* gen = nullptr;
};

/// Name and position of every figure under the level root, in spawn order.
std::vector<Cell> figures(const PushScene& s) {
    std::vector<Cell> out;
    for (std::size_t i = 0; i < s.level->child_count(); ++i) {
        const jr::SceneObject& o = *s.level->child(i);
        EXPECT_EQ(o.transform().rotation(), jr::kIdentity);
        const jr::Vec3 p = o.transform().position();
        out.emplace_back(o.name, p.x, p.y, p.z);
    }
    return out;
}

/// The cells of `rows` rows as `draws` fill them: per column, a cell in three stays empty, and of
/// the rest, draws 0 to 65 of 100 give an A figure.
std::vector<Cell> expected(int rows, jr::Random& draws) {
    std::vector<Cell> out;
    for (int x = -10; x <= 10; ++x)
        for (int z = 10; z < 10 + rows; ++z) {
            if (draws.range(0, 100) < 33) continue;
            out.emplace_back(draws.range(0, 100) <= 65 ? "Fig_A" : "Fig_B", x, 0, z);
        }
    return out;
}

std::vector<Cell> expected(int rows) {
    jr::Random draws(kSeed);
    return expected(rows, draws);
}

TEST(GenFigur, FillsColumnsMinus10To10FromZ10ShortOfTheLevelsFinish) {
    const struct {
        float finish;
        int rows;
    } cases[] = {{5, 0}, {10, 0}, {10.5f, 1}, {11, 1}, {13, 3}, {40, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.finish);
        PushScene s;
        s.all->_f_Finish = 1000; // the spawner goes by the level description, not by this
        s.level_data->_f_Finish = c.finish;
        Spawner sp(s);
        sp.gen->fn_Gen();
        jr::Random draws(kSeed);
        EXPECT_EQ(figures(s), expected(c.rows, draws));
        // Only those cells drew: the shared source goes on where the expected draws stop.
        EXPECT_EQ(s.scene.random().range(0, 1 << 30), draws.range(0, 1 << 30));
        for (std::size_t i = 0; i < s.level->child_count(); ++i)
            EXPECT_NE(s.level->child(i)->get<Fig_>(), nullptr);
    }
}

TEST(GenFigur, MissingTemplateLeavesOnlyThatKindOutAndSaysSo) {
    PushScene s;
    s.level_data->_f_Finish = 14;
    Spawner sp(s);
    sp.gen->_pref_Fig_B = nullptr;
    s.log.clear();
    sp.gen->fn_Gen();
    std::vector<Cell> want = expected(4);
    std::erase_if(want, [](const Cell& c) { return std::get<0>(c) == "Fig_B"; });
    EXPECT_EQ(figures(s), want);
    ASSERT_EQ(s.log.warnings.size(), 1u);
    EXPECT_NE(s.log.warnings[0].find("_pref_Fig_B"), std::string::npos);
}

TEST(GenFigur, WithoutALevelItSpawnsNothingAndSaysSo) {
    PushScene s;
    Spawner sp(s);
    s.all->_Level = nullptr;
    s.log.clear();
    sp.gen->fn_Gen();
    EXPECT_EQ(s.level->child_count(), 0u);
    EXPECT_EQ(s.log.warnings.size(), 1u);
}

TEST(GenFigur, SceneControlsReachItByName) {
    PushScene s;
    s.level_data->_f_Finish = 12;
    Spawner sp(s);
    ASSERT_TRUE(jr::TypeRegistry::instance().call("GEN_FIGUR.fn_Gen"));
    EXPECT_EQ(figures(s), expected(2));
}

} // namespace
