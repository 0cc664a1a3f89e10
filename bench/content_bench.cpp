// Content loading on a folder the size of the game's: 50 templates of 5 objects, a 500-object
// scene (50 roots of 10), 10 materials and 5 shared curves; every object has a behaviour with
// references (paths, templates, materials, curves) and half have a second component.
//   BM_LoadContent  read and check every file (what the game does once at start)
//   BM_LoadScene    rebuild the scene into the same Scene after clear() (a scene reload)
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/content/scene_loader.h"
#include "platform/content/test_types.h"
#include "platform/scene/scene.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kTemplates = 50;
constexpr int kRoots = 50;
constexpr int kChildrenPerRoot = 9;

void write(const fs::path& file, const json& j) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << j.dump(1);
}

// "T" and 7 give "T7".
// NOTE: not `"T" + std::to_string(7)`: g++ 12 warns falsely (-Wrestrict) on that form at -O3.
std::string id(const char* prefix, int i) {
    std::string s = prefix;
    s += std::to_string(i);
    return s;
}

json probe(int i, json target, json pref) {
    return {{"type", "TestProbe"},
            {"_f_fuel", i * 0.5},
            {"_n_count", i},
            {"_v_dir", {0, 1, i}},
            {"_trn_Target", target},
            {"_pref_T", pref},
            {"_mat", id("M", i % 10)},
            {"_mat_list", {"M1", "M2", "M3"}},
            {"_cur", i % 2 ? json(id("C", i % 5)) : json{{"keys", {{0, 0}, {1, i, 0, 0}}}}}};
}

// The content folder, written once and removed at exit.
struct Folder {
    fs::path dir = fs::temp_directory_path() / id("jetrun-content-bench-", ::getpid());
    Folder() {
        jr::test::register_test_types();
        fs::remove_all(dir);
        write(dir / "scenes.json", {"boot", "game"});
        write(dir / "scenes/boot.json", {{"objects", {{{"name", "Boot"}}}}});
        for (int m = 0; m < 10; ++m)
            write(dir / "materials" / (id("M", m) + ".json"), {{"color", {1, 0, 0, 1}}});
        for (int c = 0; c < 5; ++c)
            write(dir / "curves" / (id("C", c) + ".json"),
                  {{"keys", {{0, 0, 0, 1}, {0.5, 1, 0, 0}, {1, c, 1, 0}}}, {"post", "loop"}});
        for (int t = 0; t < kTemplates; ++t) {
            const std::string name = id("T", t);
            json children = json::array();
            for (int p = 0; p < 4; ++p)
                children.push_back(
                    {{"name", id("Part", p)},
                     {"position", {p, 0, 0}},
                     {"components", {probe(p, name, "@T0"), {{"type", "TestBox"}, {"size", {1, 2, 3}}}}}});
            json root = {{"name", name},
                         {"components", {probe(t, name + "/Part2", id("@T", (t + 1) % kTemplates))}},
                         {"children", children}};
            write(dir / "templates" / (name + ".json"), {{"object", root}});
        }
        json roots = json::array();
        for (int r = 0; r < kRoots; ++r) {
            const std::string name = id("R", r);
            const std::string other = id("R", (r + 7) % kRoots) + "/C3";
            json children = json::array();
            for (int c = 0; c < kChildrenPerRoot; ++c) {
                json comps = {probe(c, other, id("@T", (r + c) % kTemplates) + "/Part1")};
                if (c % 2) comps.push_back({{"type", "TestBox"}, {"size", {c, 1, 1}}});
                children.push_back({{"name", id("C", c)},
                                    {"layer", c % 4},
                                    {"position", {r, c, 0}},
                                    {"euler", {0, c * 10, 0}},
                                    {"components", comps}});
            }
            roots.push_back({{"name", name},
                             {"components", {probe(r, other, id("@T", r % kTemplates))}},
                             {"children", children}});
        }
        write(dir / "scenes/game.json", {{"objects", roots}});
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

const Folder& folder() {
    static const Folder f;
    return f;
}

void BM_LoadContent(benchmark::State& state) {
    const fs::path& dir = folder().dir;
    for (auto _ : state) {
        jr::Result<jr::ContentSet> content = jr::load_content(dir);
        if (!content) state.SkipWithError(content.error().c_str());
        benchmark::DoNotOptimize(content);
    }
}
BENCHMARK(BM_LoadContent)->Unit(benchmark::kMillisecond);

void BM_LoadScene(benchmark::State& state) {
    jr::Result<jr::ContentSet> content = jr::load_content(folder().dir);
    if (!content) {
        state.SkipWithError(content.error().c_str());
        return;
    }
    jr::Scene scene;
    for (auto _ : state) {
        scene.clear();
        jr::Result<void> r = jr::load_scene(scene, content.value(), 1);
        if (!r) state.SkipWithError(r.error().c_str());
    }
    state.counters["roots"] = static_cast<double>(scene.root_count());
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

} // namespace
