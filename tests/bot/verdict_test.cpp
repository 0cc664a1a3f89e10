// When the bot gives a level up: a tool run used to play a level it could not win for ever.
#include <gtest/gtest.h>

#include <string>

#include "bot/verdict.h"

namespace {

using bot::Verdict;

TEST(BotVerdict, ALevelLostAgainAndAgainIsGivenUp) {
    Verdict v;
    std::uint64_t frame = 0;
    auto attempt = [&](int number, bool lose) {
        v.level_built(number, 3, 5, ++frame);
        for (int i = 0; i < 100; ++i) v.running(static_cast<float>(i), ++frame);
        if (lose)
            for (int i = 0; i < 45; ++i) v.lost(); // the loss panel stays up for many frames
    };
    attempt(160, true);
    attempt(160, true);
    EXPECT_EQ(v.gave_up(), "");
    attempt(161, false); // won in between: the count starts again
    attempt(161, true);
    attempt(161, true);
    EXPECT_EQ(v.gave_up(), "");
    attempt(161, true);
    EXPECT_EQ(v.gave_up(), "level 161 (template 3, theme 5) cannot be won by the bot: lost 3 times in a row");
}

TEST(BotVerdict, ARunnerThatGetsNoFurtherIsGivenUpOnAndOneThatCreepsOnIsNot) {
    struct Case {
        float step; // how far it gets every 1000 frames
        std::uint64_t frames;
        bool gives_up;
    };
    const Case cases[] = {
        {0.0f, Verdict::kStuckFrames, false},
        {0.0f, Verdict::kStuckFrames + 1, true},
        {0.04f, 3 * Verdict::kStuckFrames, true}, // half a unit in 12,500 frames: pushed about, going nowhere
        {1.0f, 3 * Verdict::kStuckFrames, false},
    };
    for (const Case& c : cases) {
        Verdict v;
        v.level_built(1158, 6, 2, 0);
        float z = 74.31f;
        for (std::uint64_t f = 1; f <= c.frames; ++f) {
            if (f % 1000 == 0) z += c.step;
            v.running(z, f);
        }
        EXPECT_EQ(!v.gave_up().empty(), c.gives_up) << c.step << " " << c.frames;
        if (c.gives_up && c.step == 0) {
            EXPECT_EQ(v.gave_up(),
                      "level 1158 (template 6, theme 2) cannot be won by the bot: the runner has got no "
                      "further than z = 74.31 in 10800 frames");
        }
    }
}

} // namespace
