#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/input_tape.h"

namespace {

TEST(InputTape, RecordsFeedCallsAndPlaysThemBackExactly) {
    jr::InputTape tape;
    jr::Input live;
    live.set_tape(&tape);
    const float dts[] = {1.0f / 60, 0.0171234f, 1.0f / 30};
    tape.begin_frame();
    live.touch_down(0, {270.25f, 400});
    live.touch_move(0, {281.5f, 402});
    tape.end_frame(dts[0]);
    tape.begin_frame();
    tape.end_frame(dts[1]); // a frame with nothing in it
    tape.begin_frame();
    live.touch_up(0, {290, 410});
    live.touch_down(1, {10, 10});
    live.touch_cancel(1);
    live.mouse_move({5, 6});
    live.set_screen_size(1080, 1920);
    tape.end_frame(dts[2]);

    auto back = jr::InputTape::parse(tape.text());
    ASSERT_TRUE(back) << back.error();
    ASSERT_EQ(back->frame_count(), 3u);
    jr::Input replayed;
    for (std::size_t f = 0; f < 3; ++f) {
        EXPECT_EQ(back->frame_time(f), dts[f]) << "frame times round-trip exactly";
        replayed.begin_frame();
        back->feed(f, replayed);
        if (f == 0) {
            EXPECT_TRUE(replayed.mouse_down());
            EXPECT_EQ(replayed.touch(0).position, jr::Vec2(281.5f, 402));
        }
    }
    EXPECT_TRUE(replayed.mouse_up());
    EXPECT_EQ(replayed.screen_width(), 1080);
    EXPECT_EQ(back->text(), tape.text());
}

TEST(InputTape, BadTapesNameTheLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "line 1: not a jetrun input tape (the first line must read \"jetrun-tape 1\")"},
        {"jetrun-tape 1\nd 0 1 2\n", "line 2: an event before the first frame line"},
        {"jetrun-tape 1\nf 0.016\nd 0 1\n", "line 3: bad values for \"d\""},
        {"jetrun-tape 1\nf -1\n", "line 2: a frame needs its time in seconds (0 to 10)"},
        {"jetrun-tape 1\nf nan\n", "line 2: a frame needs its time in seconds (0 to 10)"},
        {"jetrun-tape 1\nf 0.016\nz 1 2\n", "line 3: unknown event \"z\""},
        {"jetrun-tape 1\nf 0.016\ns 0 960\n", "line 3: bad values for \"s\""},
        {"jetrun-tape 1\nf 0.016\nd -4 1 2\n", "line 3: finger id out of range"},
        // The delta between these two positions is infinite.
        {"jetrun-tape 1\nf 0.016\nd 0 -3e38 5\nf 0.016\nm 0 3e38 5\n",
         "line 3: a position beyond -1000000 to 1000000 pixels"},
        {"jetrun-tape 1\nf 0.016\np 0 1000001\n", "line 3: a position beyond -1000000 to 1000000 pixels"},
    };
    for (auto c : cases) {
        const auto parsed = jr::InputTape::parse(c.text);
        ASSERT_FALSE(parsed) << c.text;
        EXPECT_EQ(parsed.error(), c.error);
    }
}

} // namespace
