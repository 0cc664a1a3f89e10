#include <gtest/gtest.h>

#include "platform/app/app_options.h"

namespace {

jr::Result<jr::AppOptions> parse(std::vector<std::string> args) {
    return jr::parse_options(args);
}

TEST(AppOptions, ParsesTheDocumentedOptions) {
    auto o =
        parse({"--headless", "--bot", "--frames", "3000", "--data-dir", "D", "--assets", "A", "--screenshot",
               "s.png", "--at", "5", "--log-haptics", "--log-sounds", "--log-frames", "--levels", "13"});
    ASSERT_TRUE(o) << o.error();
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->bot);
    EXPECT_EQ(o->frames, 3000);
    EXPECT_EQ(o->levels, 13);
    EXPECT_EQ(o->data_dir, "D");
    EXPECT_EQ(o->assets_dir, "A");
    EXPECT_EQ(o->screenshot, "s.png");
    EXPECT_EQ(o->screenshot_at, 5);
    EXPECT_TRUE(o->log_haptics && o->log_sounds && o->log_frames);
}

TEST(AppOptions, RejectsBadCommandLinesWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number of 0 or more, not 'ten'"},
        {{"--frames", "-3"}, "--frames needs a whole number of 0 or more, not '-3'"},
        {{"--levels", "2x"}, "--levels needs a whole number of 0 or more, not '2x'"},
        {{"--data-dir", "--headless"}, "--data-dir needs a value"},
        {{"--at", "4"}, "--at needs --screenshot"},
        // Both ran to the end with no picture and no word.
        {{"--screenshot", "s.png", "--at", "0"}, "--at counts frames from 1"},
        {{"--frames", "10", "--screenshot", "s.png", "--at", "11"},
         "--at 11 is past the last frame of the run (--frames 10)"},
        {{"--bot", "--input", "f.txt"}, "--input, --bot and --replay all drive the pointer; choose one"},
        {{"--replay", "a.tape", "--bot"}, "--input, --bot and --replay all drive the pointer; choose one"},
    };
    for (const Case& c : cases) {
        const auto o = parse(c.args);
        EXPECT_FALSE(o);
        EXPECT_EQ(o.error(), c.message);
    }
}

} // namespace
