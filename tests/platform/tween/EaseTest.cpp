/*
 * Checks the easing functions at their ends, at hand-worked points and at their extremes, and then
 * the lookup between a curve and its name. One table of curves drives both the endpoint test and
 * the name round trip, so a curve left out of it is skipped by both without a failure. The
 * functions are called directly, with no engine or shared state, so the tests do not depend on
 * each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/tween/Ease.h"

namespace pomelu {
namespace {

constexpr Ease kAll[] = {
    Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad,
    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart, Ease::OutQuart, Ease::InOutQuart,
    Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo, Ease::OutExpo, Ease::InOutExpo,
    Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, Ease::InBack, Ease::OutBack, Ease::InOutBack,
    Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce,
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsInput) {
    for (Ease e : kAll) {
        SCOPED_TRACE(EaseName(e));
        // Exact comparison on purpose: the ends may carry no rounding error, even for curves built
        // from powers or sines.
        EXPECT_EQ(Evaluate(e, 0), 0);
        EXPECT_EQ(Evaluate(e, 1), 1);
        EXPECT_EQ(Evaluate(e, -0.5f), 0);
        EXPECT_EQ(Evaluate(e, 2), 1);
        // Continuous near both ends (no jump from a wrong branch).
        EXPECT_NEAR(Evaluate(e, 1e-5f), 0, 0.02);
        EXPECT_NEAR(Evaluate(e, 1 - 1e-5f), 1, 0.02);
        // In-out curves pass through the middle.
        std::string name = EaseName(e);
        // rfind with position 0 can match only at the start, so this is a prefix test.
        if (name.rfind("InOut", 0) == 0 || e == Ease::Linear) {
            EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-5);
        }
    }
}

TEST(Ease, KnownValues) {
    struct Case { Ease ease; float t; float expected; };
    // Worked by hand from the formulas: OutQuad at 0.5 is 1 - 0.5^2 = 0.75, InOutQuad at 0.25 is 2
    // * 0.25^2 = 0.125, InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 1 - std::cos(3.14159265f / 4)},
        {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4)},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        // Back: (c + 1) t^3 - c t^2 with c = 1.70158.
        {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
        {Ease::OutBack, 0.5f, 1 - (2.70158f * 0.125f - 1.70158f * 0.25f)},
    };
    for (auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5) << EaseName(c.ease) << " at " << c.t;
}

TEST(Ease, OvershootingCurvesLeaveTheUnitRange) {
    auto extreme = [](Ease e, bool max) {
        // The seeds lie far outside the expected extremes, so the first sample replaces them.
        float best = max ? -10.f : 10.f;
        for (int i = 1; i < 1000; ++i) {
            float v = Evaluate(e, i / 1000.f);
            best = max ? std::max(best, v) : std::min(best, v);
        }
        return best;
    };
    EXPECT_NEAR(extreme(Ease::OutBack, true), 1.1f, 0.01f);  // the familiar ~10% overshoot
    EXPECT_NEAR(extreme(Ease::InBack, false), -0.1f, 0.01f);
    EXPECT_GT(extreme(Ease::OutElastic, true), 1.2f);
    EXPECT_LT(extreme(Ease::InElastic, false), -0.2f);
    EXPECT_LE(extreme(Ease::OutBounce, true), 1.0f);
}

TEST(Ease, NamesRoundTrip) {
    for (Ease e : kAll) EXPECT_EQ(ParseEase(EaseName(e)), e);
    // A name in the wrong case yields no value, and so does an empty one; neither falls back to a
    // default curve.
    EXPECT_FALSE(ParseEase("outback").has_value());
    EXPECT_FALSE(ParseEase("").has_value());
}

}  // namespace
}  // namespace pomelu
