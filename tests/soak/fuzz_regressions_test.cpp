// Every input the fuzzers ever crashed or tripped on (fuzz/regressions/<target>/), and the seed
// corpus beside it, replayed through the same target code in the normal build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "anim_clip_target.h"
#include "content_target.h"
#include "event_log_target.h"
#include "font_target.h"
#include "input_script_target.h"
#include "input_tape_target.h"
#include "prefs_target.h"

namespace {

namespace fs = std::filesystem;

// The kept inputs of `target`, regressions first, in name order.
std::vector<fs::path> kept_inputs(const std::string& target) {
    std::vector<fs::path> files;
    for (const char* kind : {"regressions", "corpus"}) {
        const fs::path dir = fs::path(JETRUN_SOURCE_DIR) / "fuzz" / kind / target;
        std::vector<fs::path> here;
        std::error_code ec;
        // The error code keeps a missing folder from throwing: the loop then runs zero times, so a
        // target may have just one of the two kinds. Names starting with a dot are skipped.
        for (const auto& e : fs::directory_iterator(dir, ec))
            if (e.is_regular_file() && e.path().filename().string().front() != '.') here.push_back(e.path());
        // Directory order is unspecified; sorting within each kind makes the replay order
        // repeatable and keeps the regressions ahead of the corpus.
        std::sort(here.begin(), here.end());
        files.insert(files.end(), here.begin(), here.end());
    }
    return files;
}

std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    // An empty file inserts nothing and sets the fail bit on ss, but str() still gives an empty
    // string, so an empty input is replayed too.
    ss << in.rdbuf();
    return ss.str();
}

template <class Target> void replay(Target& target, const std::string& name) {
    const std::vector<fs::path> inputs = kept_inputs(name);
    // Without this, a misspelt target name would pass with nothing replayed.
    ASSERT_FALSE(inputs.empty()) << "no kept inputs for " << name;
    // One target object serves all inputs in turn, and EXPECT carries on after a reported failure,
    // so later inputs still run.
    for (const fs::path& input : inputs) EXPECT_EQ(target.run(read_bytes(input)), "") << input.string();
}

TEST(FuzzRegressions, ContentLoader) {
    jr::fuzz::ContentTarget target(fs::path(JETRUN_SOURCE_DIR) / "assets");
    replay(target, "content");
}

TEST(FuzzRegressions, PrefsStore) {
    jr::fuzz::PrefsTarget target;
    replay(target, "prefs");
}

TEST(FuzzRegressions, InputScript) {
    jr::fuzz::InputScriptTarget target;
    replay(target, "input_script");
}

TEST(FuzzRegressions, InputTape) {
    jr::fuzz::InputTapeTarget target;
    replay(target, "input_tape");
}

TEST(FuzzRegressions, EventLog) {
    jr::fuzz::EventLogTarget target;
    replay(target, "event_log");
}

TEST(FuzzRegressions, Font) {
    jr::fuzz::FontTarget target;
    replay(target, "font");
}

TEST(FuzzRegressions, AnimClip) {
    jr::fuzz::AnimClipTarget target;
    replay(target, "anim_clip");
}

} // namespace
