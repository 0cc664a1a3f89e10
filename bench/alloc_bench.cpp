// Heap allocations per frame of steady play on the longest level, through Session with the bot
// playing. Counted with the replaced global allocator of alloc_counter.cpp.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "game_fixture.h"
#include "platform/scene/ref.h"

namespace {

using bench::GameFixture;

// The game's own frames and the bot's input are counted apart: the bot is a test driver, not the game.
// "spawning frames" are those that made new objects (pick-up popups, debris): copies of templates
// allocate by nature, so the other frames show what steady play costs.
void BM_AllocationsPlayLongest(benchmark::State& state) {
    GameFixture g;
    for (int i = 0; i < 5; ++i) g.step();
    g.restart_on_longest();
    for (int i = 0; i < 120; ++i) g.step();
    long game = 0, bot = 0, quiet = 0, quiet_frames = 0, worst = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        {
            bench::AllocationCount count;
            g.drive();
            bot += count.count();
        }
        const std::uint32_t handles = jr::detail::live_handle_count();
        long n;
        {
            bench::AllocationCount count;
            g.play();
            n = count.count();
            bytes += count.bytes();
        }
        game += n;
        worst = std::max(worst, n);
        if (jr::detail::live_handle_count() <= handles) {
            quiet += n;
            ++quiet_frames;
        }
        if (ALL::levels_ended > 0) {
            state.PauseTiming();
            ALL::levels_ended = 0;
            g.restart_on_longest();
            for (int i = 0; i < 120; ++i) g.step();
            state.ResumeTiming();
        }
    }
    using benchmark::Counter;
    state.counters["allocs_per_frame"] = Counter(static_cast<double>(game), Counter::kAvgIterations);
    state.counters["bytes_per_frame"] = Counter(static_cast<double>(bytes), Counter::kAvgIterations);
    state.counters["worst_frame"] = static_cast<double>(worst);
    state.counters["allocs_per_quiet_frame"] = quiet_frames ? static_cast<double>(quiet) / quiet_frames : 0.0;
    state.counters["bot_allocs_per_frame"] = Counter(static_cast<double>(bot), Counter::kAvgIterations);
}
BENCHMARK(BM_AllocationsPlayLongest)->Iterations(3000);

} // namespace
