/*
 * Checks the social service: initialize calls its handler before it returns, app events go to a
 * file line by line, and the visibility handler hears changes only. The tests pass lambdas that
 * record what they hear, or read the file back.
 */
#include <gtest/gtest.h>

#include "platform/services/social.h"
#include "support/temp_dir.h"

namespace {

using jr::test::read_lines;

TEST(Social, InitialisationCompletesInsideInitialize) {
    jr::test::TempDir dir;
    jr::Social s(dir.path());
    EXPECT_FALSE(s.is_initialized());
    bool initialized_in_handler = false;
    int calls = 0;
    s.initialize(
        [&] {
            ++calls;
            initialized_in_handler = s.is_initialized();
        },
        nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(initialized_in_handler);
    // Initialising again does not run the new handler, so the count stays at 1.
    s.initialize([&] { ++calls; }, nullptr);
    EXPECT_EQ(calls, 1);
}

TEST(Social, AppEventsGoOneLinePerEventInOrder) {
    jr::test::TempDir dir;
    jr::Social s(dir.path());
    s.log_app_event("Level_Start", 0, {{"levelNumber", "1"}}); // before initialisation too
    s.initialize(nullptr, nullptr);
    s.activate_app();
    // Parameters are written in key order, not in the order given, so "extra" comes before
    // "levelNumber" in the expected line.
    s.log_app_event("Level_Complete", 2.5f, {{"levelNumber", "1"}, {"extra", 3}});
    EXPECT_EQ(read_lines(dir.path() / "app_events.jsonl"),
              (std::vector<std::string>{
                  R"({"name":"Level_Start","value":0.0,"parameters":{"levelNumber":"1"}})",
                  R"({"name":"activate_app","value":0.0,"parameters":{}})",
                  R"({"name":"Level_Complete","value":2.5,"parameters":{"extra":3,"levelNumber":"1"}})",
              }));
}

TEST(Social, HideHandlerHearsEachVisibilityChange) {
    jr::test::TempDir dir;
    jr::Social s(dir.path());
    std::vector<bool> heard;
    // The handler remembers nothing itself, so dropping repeats is up to the service: five
    // notifications give three calls.
    s.initialize(nullptr, [&](bool shown) { heard.push_back(shown); });
    s.notify_visibility(false); // minimised
    s.notify_visibility(false); // and focus lost: still hidden
    s.notify_visibility(true);
    s.notify_visibility(true);
    s.notify_visibility(false);
    EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
}

} // namespace
