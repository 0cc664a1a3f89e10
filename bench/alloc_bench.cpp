// Heap allocations per frame of play on the longest level, through Session with the bot playing,
// counted with the replaced global allocator of alloc_counter.cpp.
//
// A steady frame is one in which nothing was made or destroyed, in it or in the frame before (the
// physics world builds its records for new colliders at the next step), and no level ended: those
// frames are the game at play, and should allocate nothing. The other frames copy templates (score
// popups, debris), tear things down or write the level's reports, which allocate by nature.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "alloc_counter.h"
#include "game_fixture.h"
#include "platform/scene/ref.h"

namespace {

using bench::GameFixture;

void BM_AllocationsPlayLongest(benchmark::State& state) {
    GameFixture g;
    for (int i = 0; i < 5; ++i) g.step();
    g.restart_on_longest();
    for (int i = 0; i < 120; ++i) g.step();
    long all = 0, steady = 0, steady_frames = 0, worst_steady = 0, bot = 0;
    bool quiet_before = false;
    for (auto _ : state) {
        {
            bench::AllocationCount count;
            g.drive();
            bot += count.count();
        }
        const std::uint64_t issued = jr::detail::issued_handle_count();
        const std::uint32_t live = jr::detail::live_handle_count();
        long n;
        {
            bench::AllocationCount count;
            g.play();
            n = count.count();
        }
        all += n;
        const bool quiet = jr::detail::issued_handle_count() == issued &&
                           jr::detail::live_handle_count() == live && ALL::levels_ended == 0;
        if (quiet && quiet_before) {
            steady += n;
            ++steady_frames;
            worst_steady = std::max(worst_steady, n);
        }
        quiet_before = quiet;
        if (ALL::levels_ended > 0) {
            state.PauseTiming();
            ALL::levels_ended = 0;
            g.restart_on_longest();
            for (int i = 0; i < 120; ++i) g.step();
            quiet_before = false;
            state.ResumeTiming();
        }
    }
    using benchmark::Counter;
    state.counters["allocs_per_frame"] = Counter(static_cast<double>(all), Counter::kAvgIterations);
    state.counters["steady_frames"] = static_cast<double>(steady_frames);
    state.counters["allocs_per_steady_frame"] =
        steady_frames ? static_cast<double>(steady) / steady_frames : 0.0;
    state.counters["worst_steady_frame"] = static_cast<double>(worst_steady);
    state.counters["bot_allocs_per_frame"] = Counter(static_cast<double>(bot), Counter::kAvgIterations);
}
BENCHMARK(BM_AllocationsPlayLongest)->Iterations(3000);

} // namespace
