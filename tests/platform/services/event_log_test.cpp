// The event logs under the two faults that broke them: a process killed in the middle of a record,
// and a disk that fills up in the middle of a batch.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/services/analytics.h"
#include "platform/services/event_log.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using jr::test::LogCapture;
using jr::test::TempDir;

// A kill left the last record torn; the next run's first record was glued to it.
TEST(EventLog, ATornLastRecordIsRepairedWhenTheLogOpens) {
    const std::string a = R"({"event":"a","payload":1})";
    const std::string b = R"({"event":"b","payload":2})";
    struct Case {
        std::string on_disk;
        std::string after; // after opening and appending record b
        bool warned;
    };
    const Case cases[] = {
        {"", b + "\n", false},
        {a + "\n", a + "\n" + b + "\n", false},
        {a + "\n{\"event\":\"le", a + "\n" + b + "\n", true},             // torn: cut off
        {"{\"event\":\"le", b + "\n", true},                              // the only record, torn
        {a + "\n" + a, a + "\n" + a + "\n" + b + "\n", true},             // whole, only its line end lost
        {a + "\n" + std::string(200000, 'x'), a + "\n" + b + "\n", true}, // a torn tail longer than a read
        {std::string(70000, ' ') + "\n{", std::string(70000, ' ') + "\n" + b + "\n", true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write("log.jsonl", c.on_disk);
        LogCapture log;
        const jr::EventLog events(dir / "log.jsonl");
        const jr::Result<void> appended = events.append(b + "\n");
        ASSERT_TRUE(appended) << appended.error();
        EXPECT_EQ(dir.read("log.jsonl"), c.after) << c.on_disk.substr(0, 40);
        EXPECT_EQ(log.warnings.size(), c.warned ? 1u : 0u) << c.on_disk.substr(0, 40);
    }
}

// With the disk full halfway through a batch, the batch stayed buffered and was written again
// after the part that had made it: a torn record, then the whole batch a second time.
TEST(EventLog, ABatchCutShortByAFullDiskIsTakenBackAndWrittenOnceLater) {
    TempDir dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        jr::Analytics analytics(dir.path());
        analytics.report("first", "1");
        if (!analytics.send()) ::_exit(10);
        // The file may grow by 40 more bytes: the next batch of two records (about 60) is cut short.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit before = limit;
        struct stat st {};
        ::stat(analytics.file().c_str(), &st);
        limit.rlim_cur = static_cast<rlim_t>(st.st_size) + 40;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        analytics.report("second", "2");
        analytics.report("third", "3");
        if (analytics.send()) ::_exit(11);
        if (analytics.pending() != 2) ::_exit(12);
        ::setrlimit(RLIMIT_FSIZE, &before); // space again
        if (!analytics.send()) ::_exit(13);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(dir.read("analytics.jsonl"), "{\"event\":\"first\",\"payload\":1}\n"
                                           "{\"event\":\"second\",\"payload\":2}\n"
                                           "{\"event\":\"third\",\"payload\":3}\n");
}

// A FIFO in the log's place blocked the game for ever at its first event.
TEST(EventLog, ALogThatIsNotAFileIsRefusedWithoutWaiting) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "analytics.jsonl").c_str(), 0644), 0);
    LogCapture log;
    jr::Analytics analytics(dir.path());
    analytics.report("level_start", "{}");
    EXPECT_FALSE(analytics.send());
    EXPECT_EQ(analytics.pending(), 1u);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("analytics.jsonl"), std::string::npos) << log.warnings[0];
}

} // namespace
