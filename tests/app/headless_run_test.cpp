// The game binary as a player or a tool runs it: headless, with the bot, with broken content or a
// corrupt save.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using jr::test::TempDir;

// The status is -1 until the program has run and exited normally, so a default Outcome cannot pass
// a test that expects 0 or 2.
struct Outcome {
    int status = -1;
    std::string out; // stdout and stderr together
    // Line ends are dropped and a final newline adds no empty entry, so find_line can compare
    // whole lines with plain strings.
    std::vector<std::string> lines() const {
        std::vector<std::string> v;
        std::istringstream in(out);
        for (std::string l; std::getline(in, l);) v.push_back(l);
        return v;
    }
};

// `env` goes before the command ("NAME=value").
Outcome jetrun(const std::string& args, const std::string& env = "") {
    Outcome r;
    const std::string cmd = env + " " + std::string(JETRUN_BUILD_DIR) + "/jetrun " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int w = pclose(p);
    r.status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
    return r;
}

// Index of the first line equal to `want` at or after `from`, or -1.
int find_line(const std::vector<std::string>& lines, const std::string& want, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<std::size_t>(i)] == want) return i;
    return -1;
}

TEST(HeadlessRun, FirstLaunchWithTheBotReachesTheFinishOfLevelOne) {
    TempDir data;
    const Outcome r = jetrun("--headless --bot --frames 3000 --data-dir " + data.path().string());
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = r.lines();
    int at = 0;
    // Each search starts one line past the previous hit, so the lines must come in this order,
    // though others may stand between them. A hit at index 4 makes the next search start at 5.
    for (const std::string want :
         {"n: 0 real: 0 color: 0", "Start!",
          R"(json Start{"level_number":1,"level_name":"1_level","level_count":1,"level_diff":"normal",)"
          R"("level_loop":1,"level_random":0,"level_type":"normal","game_mode":"classic"})",
          "time 0 count 0 progress 0 All 0 real 0", "stat Run", "input Lest", "Finish!"}) {
        const int i = find_line(lines, want, at);
        ASSERT_GE(i, 0) << "missing, or out of order: " << want << "\n" << r.out;
        at = i + 1;
    }
    // Searched from the top, because its place among the lines above is not part of the check.
    EXPECT_GE(find_line(lines, "stat Idle"), 0);
    EXPECT_TRUE(fs::exists(data / "analytics.jsonl"));
    EXPECT_TRUE(fs::exists(data / "app_events.jsonl"));
}

TEST(HeadlessRun, SameFlagsSameLog) {
    // Two fresh directories, so the second run cannot pick up progress stored by the first.
    TempDir a, b;
    const Outcome ra = jetrun("--headless --bot --frames 1500 --log-frames --data-dir " + a.path().string());
    const Outcome rb = jetrun("--headless --bot --frames 1500 --log-frames --data-dir " + b.path().string());
    ASSERT_EQ(ra.status, 0);
    EXPECT_EQ(ra.out, rb.out);
    EXPECT_EQ(a.read("prefs.json"), b.read("prefs.json"));
}

TEST(HeadlessRun, BrokenContentNamesFileObjectAndFieldAndExitsWithTwo) {
    TempDir assets;
    fs::copy(std::string(JETRUN_BUILD_DIR) + "/assets", assets.path(), fs::copy_options::recursive);
    const fs::path board = assets / "templates/Board.json";
    std::string text = assets.read("templates/Board.json");
    const auto at = text.find("\"size\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 6, "\"sise\"");
    assets.write("templates/Board.json", text);
    TempDir data;
    const Outcome r = jetrun("--headless --frames 5 --assets " + assets.path().string() + " --data-dir " +
                             data.path().string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("Board.json"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("object \"Board\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"sise\""), std::string::npos) << r.out;
}

TEST(HeadlessRun, CorruptSaveIsKeptAsideAndTheGameStartsClean) {
    TempDir data;
    // Both closing braces are missing, so this does not parse as JSON.
    data.write("prefs.json", "{\"int\": {\"_lvl_N\": 4");
    const Outcome r = jetrun("--headless --frames 10 --data-dir " + data.path().string());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("warning: preferences"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("n: 0 real: 0 color: 0"), std::string::npos) << r.out;
    // The copy put aside must hold the damaged text byte for byte.
    EXPECT_EQ(data.read("prefs.json.corrupt"), "{\"int\": {\"_lvl_N\": 4");
}

TEST(HeadlessRun, RelaunchContinuesFromTheStoredLevel) {
    TempDir data;
    data.write("prefs.json",
               R"({"int": {"_lvl_N": 3, "_lvl_Real": 3, "_lvl_Color": 3}, "float": {"_real_Score": 41}})");
    const Outcome r = jetrun("--headless --frames 10 --data-dir " + data.path().string());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_GE(find_line(r.lines(), "n: 3 real: 3 color: 3"), 0) << r.out;
}

// Each of these once played the whole run first, or ran as if all were well, and lost what it was asked for.
TEST(HeadlessRun, UnusableFilesAndFoldersAreRefusedBeforeTheRunStarts) {
    TempDir data, files;
    files.write("a_file", "x");
    files.write("script.txt", "1 down 10 10\n");
    ASSERT_EQ(::mkfifo((files / "fifo").c_str(), 0644), 0);
    fs::create_directories(files / "folder");
    const std::string d = " --data-dir " + data.path().string();
    const std::string f = files.path().string();
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"--headless --bot --frames 50 --record " + f + "/missing/run.tape" + d,
         "jetrun: --record " + f + "/missing/run.tape: there is no folder " + f + "/missing"},
        {"--headless --bot --frames 50 --report " + f + "/missing/r.json" + d,
         "jetrun: --report " + f + "/missing/r.json: there is no folder " + f + "/missing"},
        {"--headless --frames 50 --screenshot " + f + "/missing/s.png" + d,
         "jetrun: --screenshot " + f + "/missing/s.png: there is no folder " + f + "/missing"},
        {"--headless --frames 50 --screenshot " + f + "/folder" + d,
         "jetrun: --screenshot " + f + "/folder: that is a folder"},
        {"--headless --frames 50 --record " + f + "/a_file/run.tape" + d,
         "jetrun: --record " + f + "/a_file/run.tape: there is no folder " + f + "/a_file"},
        {"--headless --frames 50 --input " + f + "/fifo" + d,
         "jetrun: the input script " + f + "/fifo is a pipe, not a file"},
        {"--headless --frames 50 --input " + f + "/folder" + d,
         "jetrun: the input script " + f + "/folder is a folder, not a file"},
        {"--replay " + f + "/folder" + d,
         "jetrun: the recorded run " + f + "/folder is a folder, not a file"},
        {"--replay /dev/zero" + d, "jetrun: the recorded run /dev/zero is a device, not a file"},
        {"--headless --frames 50 --input /dev/zero" + d,
         "jetrun: the input script /dev/zero is a device, not a file"},
        {"--headless --frames 50 --input " + f + "/script.txt --data-dir " + f + "/a_file/data",
         "jetrun: cannot use the data folder " + f + "/a_file/data: Not a directory"},
        {"--headless --frames 50 --input " + f + "/script.txt --data-dir " + f + "/a_file",
         "jetrun: cannot use the data folder " + f + "/a_file: "},
    };
    for (const Case& c : cases) {
        const Outcome r = jetrun(c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
    }
    EXPECT_FALSE(fs::exists(data / "prefs.json")) << "refused before anything was played";

    // NOTE: this run opens an offscreen window; Mesa's software driver leaks its context at exit,
    // which the sanitizer build's leak check would report as this program's.
    const Outcome early = jetrun("--headless --bot --levels 1 --screenshot " + f + "/s.png --at 100000" + d,
                                 "ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(early.status, 2) << early.out;
    EXPECT_NE(
        early.out.find("jetrun: the run ended before frame 100000: no screenshot written to " + f + "/s.png"),
        std::string::npos)
        << early.out;
}

TEST(HeadlessRun, ASecondGameOnTheSameDataFolderIsRefused) {
    TempDir data;
    const std::string d = " --data-dir " + data.path().string();
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        const std::string exe = std::string(JETRUN_BUILD_DIR) + "/jetrun";
        ::execl(exe.c_str(), exe.c_str(), "--headless", "--bot", "--data-dir", data.path().c_str(), nullptr);
        ::_exit(127);
    }
    ::close(out[1]);
    // The first game holds its folder once it logs its first level.
    FILE* log = ::fdopen(out[0], "r");
    char line[4096];
    while (std::fgets(line, sizeof line, log) && std::string(line).rfind("n: 0", 0) != 0) {
    }
    const Outcome second = jetrun("--headless --frames 10" + d);
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    std::fclose(log);
    EXPECT_EQ(second.status, 2) << second.out;
    EXPECT_NE(
        second.out.find("jetrun: the data folder " + data.path().string() + " is in use by another jetrun"),
        std::string::npos)
        << second.out;
}

// A level with a wall across its track: the bot ran into it for ever (--levels never came).
TEST(HeadlessRun, TheBotSaysWhichLevelItCannotWinAndTheRunStops) {
    TempDir assets, data, out;
    fs::copy(std::string(JETRUN_BUILD_DIR) + "/assets", assets.path(), fs::copy_options::recursive);
    std::string scene = assets.read("scenes/game.json");
    const std::string track = "\"name\": \"Track\"";
    const auto at = scene.find(track); // the first level's track
    ASSERT_NE(at, std::string::npos);
    scene.insert(
        at,
        R"("name": "Wall", "position": [0, 5, 20], "components": [{"type": "BoxCollider", "size": [30, 80, 1]}]}, {)");
    assets.write("scenes/game.json", scene);
    const std::string report = (out / "report.json").string();
    const Outcome r = jetrun("--headless --bot --levels 5 --report " + report + " --assets " +
                             assets.path().string() + " --data-dir " + data.path().string());
    EXPECT_EQ(r.status, 3) << r.out;
    EXPECT_NE(
        r.out.find("jetrun: level 1 (template 0, theme 0) cannot be won by the bot: the runner has got no "
                   "further than z = "),
        std::string::npos)
        << r.out;
    EXPECT_TRUE(fs::exists(report)) << "the report of a run the bot gave up on is still written";
}

TEST(HeadlessRun, BadCommandLinesGetTheUsageAndTwo) {
    // In turn: an unknown flag, a flag without its value, a value that is not a number, and a
    // negative count.
    for (const char* args : {"--fly", "--frames", "--frames ten", "--headless --levels -1"}) {
        const Outcome r = jetrun(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.out.find("usage: jetrun"), std::string::npos) << args;
    }
}

} // namespace

namespace {

TEST(HeadlessRun, ARecordedRunReplaysToTheSameLogAndProgress) {
    TempDir rec, rep, tape;
    const std::string file = (tape / "run.tape").string();
    const Outcome a = jetrun("--headless --bot --levels 1 --log-frames --record " + file + " --data-dir " +
                             rec.path().string());
    ASSERT_EQ(a.status, 0) << a.out;
    // The replay gets neither --bot nor --levels, and its data directory starts empty, yet its log
    // and stored progress must equal those of the recorded run.
    const Outcome b = jetrun("--replay " + file + " --log-frames --data-dir " + rep.path().string());
    ASSERT_EQ(b.status, 0) << b.out;
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(rec.read("prefs.json"), rep.read("prefs.json"));
}

TEST(HeadlessRun, TheLevelReportHasALinePerLevelAndASummary) {
    TempDir data, out;
    const std::string file = (out / "report.json").string();
    const Outcome r =
        jetrun("--headless --bot --levels 2 --report " + file + " --data-dir " + data.path().string());
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("level   1  template  0  theme  0  "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("2 levels, "), std::string::npos) << r.out;
    const std::string json = out.read("report.json");
    EXPECT_NE(json.find("\"summary\""), std::string::npos);
    EXPECT_NE(json.find("\"win_rate\""), std::string::npos);
    EXPECT_NE(json.find("\"template\": 1"), std::string::npos);
}

} // namespace
