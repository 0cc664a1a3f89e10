#include <gtest/gtest.h>

#include <cmath>

#include "platform/content/curve.h"

namespace {

using jr::Curve;
using jr::CurveWrap;

TEST(Curve, HermiteSegmentsScaleTangentsByTheirLength) {
    struct Case {
        Curve curve;
        float t;
        float value;
    };
    const Case cases[] = {
        // Flat tangents: smoothstep from 0 to 1.
        {Curve({{0, 0, 0, 0}, {1, 1, 0, 0}}), 0.25f, 0.15625f},
        {Curve({{0, 0, 0, 0}, {1, 1, 0, 0}}), 0.5f, 0.5f},
        // Slope 1 at both ends of a segment 2 long is the straight line: only true if the
        // tangents are multiplied by the segment's length.
        {Curve({{0, 0, 0, 1}, {2, 2, 1, 0}}), 0.5f, 0.5f},
        {Curve({{0, 0, 0, 1}, {2, 2, 1, 0}}), 1.5f, 1.5f},
        // An out tangent alone lifts the middle: h10(0.5) * 1 * 3.
        {Curve({{0, 0, 0, 3}, {1, 0, 0, 0}}), 0.5f, 0.375f},
        // Keys land exactly; the segment is picked by time whatever order the keys came in.
        {Curve({{1, 4}, {0, 2}, {2, 8}}), 1, 4},
        {Curve({{1, 4}, {0, 2}, {2, 8}}), 2, 8},
        {Curve({{1, 4}, {0, 2}, {2, 8}}), 1.5f, 6},
        // No keys reads 0; one key reads its value everywhere.
        {Curve(), 3, 0},
        {Curve({{1, 7}}, CurveWrap::Loop, CurveWrap::PingPong), -5, 7},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.evaluate(c.t), c.value, 1e-6) << "t = " << c.t;
}

TEST(Curve, WrapModesBeforeAndAfterTheKeys) {
    // Keys from t = 1 to 3, with value t - 1 in between.
    auto make = [](CurveWrap pre, CurveWrap post) { return Curve({{1, 0, 1, 1}, {3, 2, 1, 1}}, pre, post); };
    struct Case {
        CurveWrap mode;
        float t;
        float value;
    };
    const Case cases[] = {
        {CurveWrap::Clamp, -4, 0},
        {CurveWrap::Clamp, 0.5f, 0},
        {CurveWrap::Clamp, 3.5f, 2},
        {CurveWrap::Clamp, 100, 2},
        {CurveWrap::Loop, 0.5f, 1.5f},
        {CurveWrap::Loop, -2.75f, 0.25f},
        {CurveWrap::Loop, 3.5f, 0.5f},
        {CurveWrap::Loop, 7.25f, 0.25f},
        {CurveWrap::Loop, 5, 0},
        {CurveWrap::PingPong, 0.5f, 0.5f},
        {CurveWrap::PingPong, -1.5f, 1.5f},
        {CurveWrap::PingPong, 3.5f, 1.5f},
        {CurveWrap::PingPong, 5.5f, 0.5f},
        {CurveWrap::PingPong, 7, 2},
    };
    for (const Case& c : cases) {
        // The mode applies on its own side only: the other side is set to a different mode.
        const CurveWrap other = c.mode == CurveWrap::Clamp ? CurveWrap::Loop : CurveWrap::Clamp;
        const Curve curve = c.t < 1 ? make(c.mode, other) : make(other, c.mode);
        EXPECT_NEAR(curve.evaluate(c.t), c.value, 1e-5)
            << "mode " << static_cast<int>(c.mode) << ", t = " << c.t;
    }
}

// A loop of span 1 (every looping tween's) wraps a time to exactly the remainder fmod gives.
TEST(Curve, ALoopOfSpanOneWrapsToExactlyTheRemainder) {
    const struct {
        float first;
        float t;
    } cases[] = {{0, 1.0000001f}, {0, 1.5f}, {0, 2},         {0, 3.7512345f}, {0, 1234.567f},
                 {0, 8388607.5f}, {0, 1e7f}, {0, 0.1f * 37}, {-0.5f, 0.75f},  {2, 3.3333333f}};
    for (const auto& c : cases) {
        const Curve curve({{c.first, 0, 0, 2}, {c.first + 1, 1, 3, 0}}, CurveWrap::Clamp, CurveWrap::Loop);
        const float wrapped = c.first + std::fmod(c.t - c.first, 1.0f);
        EXPECT_EQ(curve.evaluate(c.t), curve.evaluate(wrapped)) << "t = " << c.t << ", from " << c.first;
    }
}

TEST(Curve, JsonFormRoundTrips) {
    const jr::Result<Curve> parsed = jr::curve_from_json(
        nlohmann::json::parse(R"({"keys": [[0, 1], [2, 3, 0.5, -1]], "pre": "ping-pong"})"));
    ASSERT_EQ(parsed.error(), "");
    const Curve& c = parsed.value();
    ASSERT_EQ(c.keys().size(), 2u);
    EXPECT_EQ(c.keys()[0].out_tangent, 0) << "[t, v] has flat tangents";
    EXPECT_EQ(c.keys()[1].in_tangent, 0.5f);
    EXPECT_EQ(c.pre(), CurveWrap::PingPong);
    EXPECT_EQ(c.post(), CurveWrap::Clamp);

    const jr::Result<Curve> again = jr::curve_from_json(jr::curve_to_json(c));
    ASSERT_EQ(again.error(), "");
    const Curve& back = again.value();
    for (float t : {-3.0f, 0.7f, 1.9f, 5.0f}) EXPECT_EQ(back.evaluate(t), c.evaluate(t));
}

} // namespace
