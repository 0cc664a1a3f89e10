/*
 * Checks that analytics events wait in memory until send appends them to a file, one JSON object
 * per line. A failed write must leave them pending. Each test uses its own temporary folder, so
 * the expected lines are the file's whole content.
 */
#include <gtest/gtest.h>

#include "platform/services/analytics.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using jr::test::read_lines;

TEST(Analytics, SendAppendsBufferedEventsOneLineEachInOrder) {
    jr::test::TempDir dir;
    jr::Analytics a(dir.path());
    a.report("level_start", R"({"level_number":1,"level_name":"1_level"})");
    EXPECT_TRUE(read_lines(a.file()).empty()); // buffered until send
    // A payload that does not parse as JSON is still accepted and is written as a quoted string,
    // so the line around it stays valid JSON.
    a.report("note", "not json {");
    EXPECT_EQ(a.pending(), 2u);
    EXPECT_TRUE(a.send());
    a.report("level_finish", R"({"result":"win","progress":100})");
    // The second send adds to the file: the two earlier lines must still be there.
    EXPECT_TRUE(a.send());
    EXPECT_TRUE(a.send()); // nothing buffered: nothing written
    EXPECT_EQ(read_lines(dir.path() / "analytics.jsonl"),
              (std::vector<std::string>{
                  R"({"event":"level_start","payload":{"level_number":1,"level_name":"1_level"}})",
                  R"({"event":"note","payload":"not json {"})",
                  R"({"event":"level_finish","payload":{"result":"win","progress":100}})",
              }));
    EXPECT_EQ(a.pending(), 0u);
}

TEST(Analytics, UnwritableFileKeepsEventsForTheNextSend) {
    jr::test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "analytics.jsonl"); // a folder where the file should be
    jr::test::LogCapture log;
    jr::Analytics a(dir.path());
    a.report("level_start", "{}");
    EXPECT_FALSE(a.send());
    EXPECT_EQ(a.pending(), 1u);
    // A failed send gives one warning that names the file, however many events are waiting.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("analytics.jsonl"), std::string::npos) << log.warnings[0];
}

} // namespace
