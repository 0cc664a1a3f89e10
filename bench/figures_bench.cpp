// The figure spawner on a 150-unit level: 21 columns of 140 cells, about 1,970 figures. Every
// iteration builds a fresh scene (untimed).
//   BM_FigurGen     fn_Gen alone: the draws and the copies under the level root
//   BM_FigurStep    one physics step with all of them resting on a floor 21 units wide (the
//                   figures' collisions and the colour zones' checks; no zone is touched)
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/physics/sphere_collider.h"
#include "track/Fig_A.h"
#include "track/Fig_B.h"
#include "track/GEN_FIGUR.h"
#include "track/Palitra.h"
#include "track/pushables_scene.h"

namespace {

using push_test::PushScene;

constexpr float kFinish = 150;

struct Field {
    PushScene s{{0, -9.81f, 0}};
    GEN_FIGUR* gen = nullptr;

    Field() {
        s.level_data->_f_Finish = kFinish;
        jr::SceneObject& floor = s.scene.create("Floor", s.level);
        floor.transform().set_position({0, -0.5f, kFinish / 2});
        floor.add<jr::BoxCollider>().set_size({22, 1, kFinish + 10});
        for (int k = 0; k < 2; ++k) {
            auto tmpl = std::make_unique<jr::SceneObject>(s.scene, k == 0 ? "FigA" : "FigB");
            tmpl->transform().set_position({0, 0.25f, 0});
            tmpl->add<jr::Body>();
            tmpl->add<jr::SphereCollider>().set_radius(0.25f);
            if (k == 0)
                tmpl->add<Fig_A>();
            else
                tmpl->add<Fig_B>();
            jr::SceneObject& t = s.scene.add_template(std::move(tmpl));
            (k == 0 ? figures_a : figures_b) = &t;
        }
        jr::BoxCollider& zone = s.volume("Zone", {0, 0.4f, kFinish + 5}, {4, 0.8f, 2});
        zone.object().add<Palitra>()._name_color = "Fig_A";
        gen = &s.scene.create("Figures").add<GEN_FIGUR>();
        gen->_pref_Fig_A = figures_a;
        gen->_pref_Fig_B = figures_b;
    }
    jr::SceneObject* figures_a = nullptr;
    jr::SceneObject* figures_b = nullptr;
};

void BM_FigurGen(benchmark::State& state) {
    std::unique_ptr<Field> l;
    for (auto _ : state) {
        state.PauseTiming();
        l.reset();
        l = std::make_unique<Field>();
        state.ResumeTiming();
        l->gen->fn_Gen();
    }
    state.counters["figures"] = static_cast<double>(l->s.level->child_count() - 2);
}
BENCHMARK(BM_FigurGen)->Unit(benchmark::kMillisecond);

void BM_FigurStep(benchmark::State& state) {
    Field l;
    l.gen->fn_Gen();
    l.s.frames(50); // a second to land and settle
    for (auto _ : state) l.s.frames(1);
    state.counters["figures"] = static_cast<double>(l.s.level->child_count() - 2);
}
BENCHMARK(BM_FigurStep)->Unit(benchmark::kMillisecond);

} // namespace
