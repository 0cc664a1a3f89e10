// Drawing the real game: the longest level in play, mid-run, with the canvas on top, at the window's
// size (540 x 960), waited for until the renderer has finished the frame.
#include <benchmark/benchmark.h>

#include "game_fixture.h"
#include "gl_fixture.h"

namespace {

// Argument: multisampling samples (4 is the game's default, 0 none).
void BM_RenderGameLongest(benchmark::State& st) {
    bench::Gl& g = bench::gl(static_cast<int>(st.range(0)));
    if (!g.ok) {
        st.SkipWithError(g.error.c_str());
        return;
    }
    bench::GameFixture game;
    for (int i = 0; i < 5; ++i) game.step();
    game.restart_on_longest();
    // Far enough in that the run is under way: boards, pick-ups and obstacles fill the view.
    for (int i = 0; i < 600; ++i) game.step();
    bench::time_frames(st, g, game.session->scene());
}

} // namespace

BENCHMARK(BM_RenderGameLongest)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
