// Frames of the crossing of a lava channel on a drawn pad: the bot's press, the slow-motion drag,
// the release and the run across, on level 7.
#include <benchmark/benchmark.h>

#include "game_fixture.h"
#include "player/GG.h"

namespace {

constexpr int kPadLevel = 6;          // template index of level 7
constexpr float kFrom = 38, kTo = 49; // the stretch timed: the approach to the channel until across

float runner_z() {
    return GG::_ ? GG::_->transform().position().z : 0;
}

// Starts level 7 over and plays up to the stretch that is timed.
void restart(bench::GameFixture& g) {
    ALL::_->fn_Reset();
    g.session->prefs().set_int("_lvl_N", kPadLevel);
    g.session->prefs().set_int("_lvl_Real", kPadLevel);
    for (int i = 0; i < 120; ++i) g.step();
    for (int i = 0; i < 3000 && runner_z() < kFrom; ++i) g.step();
}

void BM_PadCrossingFrame(benchmark::State& state) {
    bench::GameFixture g;
    for (int i = 0; i < 5; ++i) g.step();
    restart(g);
    for (auto _ : state) {
        g.step();
        if (runner_z() > kTo || runner_z() < kFrom || ALL::levels_ended > 0) {
            state.PauseTiming();
            ALL::levels_ended = 0;
            restart(g);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PadCrossingFrame)->Unit(benchmark::kMicrosecond);

} // namespace
