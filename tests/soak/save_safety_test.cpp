// A process killed while it saves progress leaves a store that loads, with the old or the new values.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/prefs_store.h"
#include "soak/soak_game.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The child: rewrites the store as fast as it can, level after level, and reports each level
// number on `report` once both of its keys are saved. It never returns; the test kills it.
[[noreturn]] void write_forever(const fs::path& dir, int report) {
    jr::PrefsStore store(dir);
    for (int level = store.get_int("_lvl_N") + 1;; ++level) {
        store.set_int("_lvl_N", level);
        store.set_float("_real_Score", static_cast<float>(level) * 0.5f);
        if (::write(report, &level, sizeof level) != sizeof level) ::_exit(3);
    }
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
        std::map<std::string, int> ints;
        std::map<std::string, float> floats;
        std::string error;
        ASSERT_TRUE(jr::PrefsStore::parse(text, ints, floats, error))
            << "round " << round << ": " << error << "\n"
            << text;
        const int level = ints["_lvl_N"];
        ASSERT_TRUE(level == reported || level == reported + 1)
            << "round " << round << ": level " << level << " on disk, " << reported << " reported";
        const float score = floats["_real_Score"];
        ASSERT_TRUE(score == level * 0.5f || score == (level - 1) * 0.5f)
            << "round " << round << ": " << text;
        ASSERT_GT(level, saved) << "round " << round << ": a save went missing";
        saved = level;
        mid_pair += level != reported || score != level * 0.5f;
        mid_write += fs::exists(dir / "prefs.json.tmp"); // killed between opening and renaming a save

        // And the store itself opens it as it is: nothing kept aside, writes allowed.
        const jr::PrefsStore store(dir.path());
        ASSERT_EQ(store.get_int("_lvl_N"), level);
        ASSERT_TRUE(store.writable());
        ASSERT_FALSE(fs::exists(dir / "prefs.json.corrupt")) << "round " << round;
    }
    std::printf("[ figures  ] %d kills: %d while a save was being written, %d between a level's two keys or "
                "before its report; last level on disk %d\n",
                rounds, mid_write, mid_pair, saved);
}

} // namespace
