// Costs that must stay linear in the size of what is read or written (each with its complexity fit):
//   BM_PrefsCommit     one commit of a store of n keys (the game commits at most once a frame)
//   BM_ReadJsonArray   read_json_file of an array of n small objects (the content reader's parse)
// A store of 60,000 keys took 39 s for two levels, and 300,000 content objects took 24 s, when
// each cost the square of n.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/content/json_file.h"
#include "platform/store/prefs_store.h"

namespace {

namespace fs = std::filesystem;

fs::path scratch(const char* what) {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path dir = base / ("jetrun-bench-" + std::string(what) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    return dir;
}

void BM_PrefsCommit(benchmark::State& state) {
    const fs::path dir = scratch("prefs");
    {
        jr::PrefsStore store(dir);
        for (std::int64_t i = 0; i < state.range(0); ++i)
            store.set_int("key_" + std::to_string(i), static_cast<int>(i));
        store.commit();
        jr::PrefsStore reopened(dir);
        int v = 0;
        for (auto _ : state) {
            reopened.set_int("key_0", ++v);
            reopened.commit();
        }
    }
    state.SetComplexityN(state.range(0));
    fs::remove_all(dir);
}
BENCHMARK(BM_PrefsCommit)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

void BM_ReadJsonArray(benchmark::State& state) {
    const fs::path dir = scratch("json");
    {
        std::ofstream out(dir / "a.json");
        out << "{\"objects\": [";
        for (std::int64_t i = 0; i < state.range(0); ++i)
            out << (i ? "," : "") << "{\"name\": \"o" << i << "\", \"layer\": 0}";
        out << "]}";
    }
    for (auto _ : state) {
        jr::Result<nlohmann::json> r = jr::read_json_file(dir / "a.json");
        if (!r) state.SkipWithError(r.error().c_str());
        benchmark::DoNotOptimize(r);
    }
    state.SetComplexityN(state.range(0));
    fs::remove_all(dir);
}
BENCHMARK(BM_ReadJsonArray)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 18)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace
