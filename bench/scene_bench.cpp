// The engine core's hot paths: copying a large template, and one frame of many behaviours and sequences.
#include <benchmark/benchmark.h>

#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"

namespace {

class Spinner : public jr::Behaviour {
  public:
    float _f_Speed = 1;
    jr::Ref<jr::SceneObject> _trn_Target;
    float angle = 0;
    void on_frame() override { angle += _f_Speed * scene().time().delta(); }
    jr::Seq ie_Tick() {
        // Never finishes by itself. The co_await hands control back once per turn; without it the
        // first resume would loop forever.
        for (;;) {
            angle += 1;
            co_await jr::next_frame();
        }
    }
};

void register_spinner() {
    jr::TypeRegistry::instance()
        .add<Spinner>("BenchSpinner")
        .field("_f_Speed", &Spinner::_f_Speed)
        .field("_trn_Target", &Spinner::_trn_Target);
}

// A template of `n` objects: a root with rows of 10 children, every object with a behaviour that
// points at a sibling (so every copy has references to remap).
jr::SceneObject& make_template(jr::Scene& scene, int n) {
    auto owner = std::make_unique<jr::SceneObject>(scene, "T");
    jr::SceneObject& root = scene.add_template(std::move(owner));
    jr::SceneObject* row = nullptr;
    jr::SceneObject* prev = &root;
    for (int i = 1; i < n; ++i) {
        // i = 1, 11, 21 and so on open a row, and the values up to the next such i become its
        // children. For n = 1000 that gives the root, 100 rows and 899 children, and only the
        // children carry a Spinner.
        if (i % 10 == 1) {
            row = &scene.create("row");
            row->set_parent(&root, false);
            prev = row;
            continue;
        }
        jr::SceneObject& o = scene.create("o");
        o.set_parent(row, false);
        o.transform().set_local_position({static_cast<float>(i), 0, 0});
        auto& s = o.add<Spinner>();
        // A row's first child points at the row itself, each later one at the child before it. No
        // target lies outside the template.
        s._trn_Target = prev;
        prev = &o;
    }
    return root;
}

void BM_InstantiateTemplate1000(benchmark::State& state) {
    register_spinner();
    jr::Scene scene;
    jr::SceneObject& t = make_template(scene, 1000);
    for (auto _ : state) {
        jr::SceneObject& copy = scene.instantiate(t, nullptr);
        benchmark::DoNotOptimize(&copy);
        // Removing the copy and running a frame happen with the clock stopped, so only instantiate
        // is measured and copies do not pile up between iterations.
        state.PauseTiming();
        scene.destroy(copy);
        scene.frame(1.0f / 60.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTemplate1000)->Unit(benchmark::kMicrosecond);

void BM_Frame2000Behaviours500Sequences(benchmark::State& state) {
    jr::Scene scene;
    scene.time().set_step_length(0.02f);
    std::vector<Spinner*> all;
    for (int i = 0; i < 2000; ++i) all.push_back(&scene.create("b").add<Spinner>());
    for (int i = 0; i < 500; ++i)
        all[static_cast<std::size_t>(i)]->start(all[static_cast<std::size_t>(i)]->ie_Tick());
    scene.frame(1.0f / 60.0f);
    for (auto _ : state) scene.frame(1.0f / 60.0f);
    state.counters["sequences"] = static_cast<double>(scene.sequence_count());
}
BENCHMARK(BM_Frame2000Behaviours500Sequences)->Unit(benchmark::kMicrosecond);

} // namespace
