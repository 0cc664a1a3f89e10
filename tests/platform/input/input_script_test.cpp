#include <string>

#include <gtest/gtest.h>

#include "platform/input/input_script.h"

namespace {

using jr::Input;
using jr::InputScript;
using jr::TouchPhase;
using jr::Vec2;

InputScript parse_ok(const std::string& text) {
    auto s = InputScript::parse(text);
    EXPECT_TRUE(s) << s.error();
    return s ? s.value() : InputScript{};
}

TEST(InputScript, DrivesTouchesFrameByFrame) {
    // "+2" counts from the frame of the command before, 3 + 2 = 5. The glide over frames 6 to 9
    // covers (40, 40) in four equal steps, so frame 6 is already at (120, 210) and frame 9 is
    // exactly on the target.
    const InputScript s = parse_ok(R"(
# a drag, then a tap with a second finger
3 down 100 200
+2 move 110 200        # frame 5
6-9 move 150 240       # glide, arriving in frame 9
10-12 hold
13 up
13 down 50 50 id=1
14 up 60 50 id=1
)");
    EXPECT_EQ(s.last_frame(), 14u);
    struct Row {
        std::uint64_t frame;
        int touches;
        TouchPhase phase;
        Vec2 pos;
        bool held;
    };
    // Rows must be in rising frame order, because the loop below only looks at the next one.
    // Frames without a row, such as 7, are still fed but not checked.
    const Row rows[] = {
        {2, 0, TouchPhase::Began, {0, 0}, false},         {3, 1, TouchPhase::Began, {100, 200}, true},
        {4, 1, TouchPhase::Stationary, {100, 200}, true}, {5, 1, TouchPhase::Moved, {110, 200}, true},
        {6, 1, TouchPhase::Moved, {120, 210}, true},      {8, 1, TouchPhase::Moved, {140, 230}, true},
        {9, 1, TouchPhase::Moved, {150, 240}, true},      {11, 1, TouchPhase::Stationary, {150, 240}, true},
        {13, 2, TouchPhase::Ended, {150, 240}, true}, // finger 1 took button 0 as finger 0 lifted
        {14, 1, TouchPhase::Ended, {60, 50}, false},      {15, 0, TouchPhase::Began, {0, 0}, false},
    };
    Input in;
    std::size_t next = 0;
    for (std::uint64_t frame = 1; frame <= 15; ++frame) {
        in.begin_frame();
        s.feed(frame, in);
        if (next < std::size(rows) && rows[next].frame == frame) {
            const Row& r = rows[next++];
            SCOPED_TRACE("frame " + std::to_string(frame));
            ASSERT_EQ(in.touch_count(), r.touches);
            // There is no touch 0 to read in this case; the phase and position in such rows are
            // only fillers.
            if (r.touches == 0) continue;
            // 0 is a position in the list, not a finger number: in frame 14 it is finger 1, the
            // only one left.
            const jr::Touch& t = in.touch(0);
            EXPECT_EQ(t.phase, r.phase);
            EXPECT_NEAR(t.position.x, r.pos.x, 1e-4);
            EXPECT_NEAR(t.position.y, r.pos.y, 1e-4);
            EXPECT_EQ(in.mouse_held(), r.held);
        }
    }
    // Catches rows that were never reached, for instance through a wrong order, which would
    // otherwise pass unchecked.
    EXPECT_EQ(next, std::size(rows));
}

TEST(InputScript, PressAndReleaseInOneFrame) {
    const InputScript s = parse_ok("1 down 10 10\n1 up\n");
    Input in;
    in.begin_frame();
    s.feed(1, in);
    // The quick tap stays visible as one touch that has already ended, and the button reports both
    // edges in the same frame.
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in.mouse_down());
    EXPECT_TRUE(in.mouse_up());
}

TEST(InputScript, ErrorsNameTheLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"1 down 1 2\n\n# c\n4 jump 1 2", "line 4: unknown command \"jump\" (down, move, up, cancel, hold)"},
        {"1 move 1 2", "line 1: finger 0 is not down"},
        {"1 down 1 2\n2 down 1 2", "line 2: finger 0 is already down"},
        {"1 down 1 2 id=2\n2 up id=1", "line 2: finger 1 is not down"},
        {"1 down 1", "line 1: down takes a pixel position x y"},
        {"1 down 1 2\n2 up 1", "line 2: up takes a pixel position x y, or nothing"},
        {"5 down 1 2\n3 up", "line 2: frame 3 comes before frame 5 of an earlier line"},
        {"0 down 1 2", "line 1: frames count from 1"},
        {"x down 1 2", "line 1: expected a frame number, got \"x\""},
        {"9-3 hold", "line 1: the range 9-3 ends before it starts"},
        {"1 down 1 2\n2-5 move 3 4\n4 up", "line 3: finger 0 is still busy until frame 5"},
        {"1-2 down 1 2", "line 1: down happens in one frame, not a range"},
        {"1 down 1 2 id=-1", "line 1: expected a finger number after id=, got \"id=-1\""},
        {"1 down 1 2 fast", "line 1: unexpected \"fast\""},
        {"7", "line 1: expected a command after the frame"},
        // A glide between these landed a touch at infinity, and the level never ended.
        {"1 down -3e38 0\n2-3 move 3e38 0",
         "line 1: \"-3e38\" is beyond the pixel positions a script may use (-1000000 to 1000000)"},
        {"1 down 0 0\n2 up 0 1000001",
         "line 2: \"1000001\" is beyond the pixel positions a script may use (-1000000 to 1000000)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = InputScript::parse(c.text);
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.error(), c.error);
    }
}

} // namespace
