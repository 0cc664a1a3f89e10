#include <gtest/gtest.h>

#include "platform/anim/clip.h"

namespace {

using jr::Track;
using jr::Vec3;

Track track(std::initializer_list<std::pair<float, float>> keys) {
    Track t;
    for (auto [time, v] : keys) t.keys.push_back({time, Vec3(v, 0, 0)});
    return t;
}

TEST(ClipTrack, PassesThroughKeysHoldsEndsAndWrapsWhenLooping) {
    const Track t = track({{0, 0}, {1, 10}, {2, 0}});
    const struct {
        float time;
        bool loop;
        float value;
    } rows[] = {
        {0, false, 0}, {1, false, 10},   {2, false, 0}, {-1, false, 0},
        {3, false, 0}, {0.5f, false, 5}, // eases out of the first key, symmetric about the peak
        {1, true, 10}, {2, true, 0},     {0, true, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "t=" << r.time << " loop=" << r.loop);
        EXPECT_NEAR(t.sample(r.time, 3, r.loop).x, r.value, 1e-4);
    }
    // Looping over a length of 3, the curve runs from the last key back to the first one without a jump.
    EXPECT_NEAR(t.sample(2.9999f, 3, true).x, t.sample(0, 3, true).x, 1e-2);
    EXPECT_GT(t.sample(2.5f, 3, true).x, -3.0f);
    // A lone key is a constant.
    EXPECT_EQ(track({{0.5f, 4}}).sample(2, 3, true).x, 4);
}

TEST(ClipTrack, LocalTimeWrapsLoopsAndClampsTheRest) {
    jr::Clip c;
    c.length = 2;
    c.loop = true;
    EXPECT_FLOAT_EQ(c.local_time(5), 1);
    c.loop = false;
    EXPECT_FLOAT_EQ(c.local_time(5), 2);
    EXPECT_FLOAT_EQ(c.local_time(-1), 0);
}

} // namespace
