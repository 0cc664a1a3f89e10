// A process killed while it saves progress leaves a store that loads, with the old or the new values.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/store/prefs_store.h"
#include "soak/soak_game.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The child: saves level after level as fast as it can, each as the game's tally does (its keys in
// the game's order, then the frame's commit), and reports each level number on `report` once it is
// committed. It never returns; the test kills it.
[[noreturn]] void write_forever(const fs::path& dir, int report) {
    jr::PrefsStore store(dir);
    for (int level = store.get_int("_lvl_N") + 1;; ++level) {
        store.set_int("_lvl_N", level);
        store.set_int("_lvl_Color", level % 7);
        store.set_int("_lvl_Real", level % 5);
        store.set_float("_real_Score", static_cast<float>(level) * 0.5f);
        store.commit();
        if (::write(report, &level, sizeof level) != sizeof level) ::_exit(3);
    }
}

bool is_temporary(const fs::path& p) {
    const std::string name = p.filename().string();
    return name.starts_with("prefs.json.") && name.ends_with(".tmp");
}

// Every level number the child reported before it died; the last one, or 0.
int last_reported(int fd) {
    int level = 0, got = 0;
    while (::read(fd, &got, sizeof got) == sizeof got) level = got;
    return level;
}

TEST(SaveSafety, AWriterKilledAtRandomMomentsAlwaysLeavesAStoreThatLoads) {
    jr::test::TempDir dir;
    std::mt19937 rng(20240611);
    // NOTE: kills land up to ~3 ms after the child's first save, a span of several saves here
    // (each is two fsyncs and a rename), so they hit every step of a save in turn.
    std::uniform_int_distribution<int> wait_us(0, 3000);
    const int rounds = soak_test::length(60, 1000);
    int saved = 0; // the last level known to be on disk
    int mid_write = 0, mid_pair = 0;
    for (int round = 0; round < rounds; ++round) {
        int pipe_fds[2];
        ASSERT_EQ(::pipe(pipe_fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe_fds[0]);
            write_forever(dir.path(), pipe_fds[1]);
        }
        ::close(pipe_fds[1]);
        int first = 0;
        const bool started = ::read(pipe_fds[0], &first, sizeof first) == sizeof first;
        ::usleep(static_cast<useconds_t>(wait_us(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const int reported = std::max(first, last_reported(pipe_fds[0]));
        ::close(pipe_fds[0]);
        ASSERT_TRUE(started) << "round " << round << ": the writer never saved";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;

        // The file parses, and holds the last reported save or the one after it, whole.
        const std::string text = dir.read("prefs.json");
        jr::Result<jr::PrefsStore::Values> parsed = jr::PrefsStore::parse(text);
        ASSERT_TRUE(parsed) << "round " << round << ": " << parsed.error() << "\n" << text;
        auto& [ints, floats] = parsed.value();
        const int level = ints["_lvl_N"];
        ASSERT_TRUE(level == reported || level == reported + 1)
            << "round " << round << ": level " << level << " on disk, " << reported << " reported";
        // Every key of the level, or none: a kill between them used to keep the level and lose its points.
        ASSERT_EQ(floats["_real_Score"], level * 0.5f) << "round " << round << ": " << text;
        ASSERT_EQ(ints["_lvl_Color"], level % 7) << "round " << round << ": " << text;
        ASSERT_EQ(ints["_lvl_Real"], level % 5) << "round " << round << ": " << text;
        ASSERT_GT(level, saved) << "round " << round << ": a save went missing";
        saved = level;
        mid_pair += level != reported;
        // Killed between creating a save's temporary and renaming it.
        for (const auto& e : fs::directory_iterator(dir.path())) mid_write += is_temporary(e.path());

        // And the store itself opens it as it is: nothing kept aside, writes allowed.
        const jr::PrefsStore store(dir.path());
        ASSERT_EQ(store.get_int("_lvl_N"), level);
        ASSERT_TRUE(store.writable());
        ASSERT_FALSE(fs::exists(dir / "prefs.json.corrupt")) << "round " << round;
        for (const auto& e : fs::directory_iterator(dir.path()))
            ASSERT_FALSE(is_temporary(e.path())) << "round " << round << ": the dead writer's " << e.path();
    }
    std::printf(
        "[ figures  ] %d kills: %d while a save was being written, %d between a commit and its report; "
        "last level on disk %d\n",
        rounds, mid_write, mid_pair, saved);
}

// Several writers on one folder (the lock keeps two games apart; this is what it guards): each
// writes a temporary of its own, so none renames a file another one emptied, and the file read at
// any moment is some writer's whole save. (With one shared name, created with truncation, a slow
// disk showed prefs.json empty; a memory-backed folder makes that window too short to hit here,
// so PrefsStore.ASaveLeavesAnotherWritersPendingFileAlone shows the fault itself.)
TEST(SaveSafety, WritersSharingAFolderNeverLeaveABrokenFile) {
    jr::test::TempDir dir;
    const int writers = 4, saves = soak_test::length(100, 1000);
    std::vector<pid_t> children;
    for (int w = 0; w < writers; ++w) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            jr::PrefsStore store(dir.path());
            for (int i = 1; i <= saves; ++i) {
                store.set_int("writer" + std::to_string(w), i);
                store.commit();
                if (!store.last_write_ok()) ::_exit(3);
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    int reads = 0, broken = 0, running = writers;
    std::string last_bad;
    while (running > 0) {
        std::ifstream in(dir / "prefs.json", std::ios::binary);
        if (in) { // none yet before the first save
            std::ostringstream ss;
            ss << in.rdbuf();
            const std::string text = ss.str();
            ++reads;
            if (!jr::PrefsStore::parse(text)) {
                ++broken;
                last_bad = text;
            }
        }
        while (running > 0) {
            int status = 0;
            const pid_t done = ::waitpid(-1, &status, WNOHANG);
            if (done <= 0) break;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed to save";
            --running;
        }
    }
    EXPECT_EQ(broken, 0) << reads << " reads; the last broken one:\n" << last_bad;
    std::printf("[ figures  ] %d writers, %d saves each: %d reads of the file, %d broken\n", writers, saves,
                reads, broken);
}

} // namespace
