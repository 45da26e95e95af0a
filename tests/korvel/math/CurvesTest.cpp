/*
 * Checks keyframe curves: the Curves factory functions, and AnimationCurve's Hermite evaluation,
 * key ordering and behaviour outside its keys. A Keyframe is written as time, value, in-tangent,
 * out-tangent. Evaluate takes the two keys around a time and blends their values and facing
 * tangents, and before the first or after the last key it holds that key's value.
 */
#include "korvel/math/Curves.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace korvel {
namespace {

TEST(Curves, SmoothCurveEasesFromZeroToDistanceAndHoldsOutside) {
    struct Case {
        float d, t, expected;
    };
    // The curve is d * (3t² - 2t³): for d = 2 and t = 0.25 that is 2 * (0.1875 - 0.03125) =
    // 0.3125. A negative distance runs the same shape downwards.
    constexpr std::array cases{
        Case{2.0f, 0.0f, 0.0f},   Case{2.0f, 0.5f, 1.0f},  Case{2.0f, 1.0f, 2.0f},
        Case{2.0f, 0.25f, 0.3125f}, Case{2.0f, 0.75f, 1.6875f}, Case{2.0f, -1.0f, 0.0f},
        Case{2.0f, 5.0f, 2.0f},   Case{-3.0f, 0.5f, -1.5f}, Case{-3.0f, 2.0f, -3.0f},
        Case{0.0f, 0.3f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "d=" << c.d << " t=" << c.t);
        EXPECT_NEAR(c.expected, Curves::CreateSmoothCurve(c.d).Evaluate(c.t), 1e-6f);
    }
}

TEST(Curves, LinearInterpolatesInsideAndHoldsOutside) {
    // Arguments go start time, start value, end time, end value, so the slope is -5 and t = 2.9
    // gives 10 - 5 * 1.9 = 0.5.
    const AnimationCurve line = Curves::Linear(1.0f, 10.0f, 3.0f, 0.0f);
    struct Case {
        float t, expected;
    };
    constexpr std::array cases{
        Case{1.0f, 10.0f}, Case{1.5f, 7.5f}, Case{2.0f, 5.0f}, Case{2.9f, 0.5f},
        Case{3.0f, 0.0f},  Case{0.0f, 10.0f}, Case{9.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t=" << c.t);
        EXPECT_NEAR(c.expected, line.Evaluate(c.t), 1e-5f);
    }
}

TEST(AnimationCurve, HermiteUsesTangentsAsSlopesPerUnitTime) {
    // Over a segment two time units long, an out-tangent of 2 must bulge
    // twice as far as the same tangent over one unit.
    const AnimationCurve curve{Keyframe{0.0f, 0.0f, 0.0f, 2.0f}, Keyframe{2.0f, 0.0f, 0.0f, 0.0f}};
    // Halfway, the out-tangent's weight is 0.125, so 0.125 * 2 (tangent) * 2 (length) = 0.5.
    // Without the length factor it would be 0.25.
    EXPECT_NEAR(0.5f, curve.Evaluate(1.0f), 1e-6f);

    const AnimationCurve symmetric{Keyframe{0.0f, 0.0f, 0.0f, 1.0f}, Keyframe{1.0f, 0.0f, -1.0f, 0.0f}};
    EXPECT_NEAR(0.25f, symmetric.Evaluate(0.5f), 1e-6f);
}

TEST(AnimationCurve, PassesThroughEveryKey) {
    const AnimationCurve curve{
        Keyframe{0.0f, 1.0f, 0.0f, 3.0f},
        Keyframe{0.5f, -2.0f, 1.0f, -4.0f},
        Keyframe{2.0f, 7.0f, 0.5f, 0.5f},
        Keyframe{2.25f, 7.5f, 0.0f, 0.0f},
    };
    // On a key the tangent weights are zero, so even keys with different slopes on each side must
    // give back their own value.
    for (const Keyframe& key : curve.keys()) {
        SCOPED_TRACE(testing::Message() << "t=" << key.time);
        EXPECT_FLOAT_EQ(key.value, curve.Evaluate(key.time));
    }
}

TEST(AnimationCurve, EdgeCases) {
    EXPECT_EQ(0.0f, AnimationCurve().Evaluate(0.5f));

    const AnimationCurve single{Keyframe{3.0f, 4.0f, 1.0f, 1.0f}};
    EXPECT_EQ(4.0f, single.Evaluate(-10.0f));
    EXPECT_EQ(4.0f, single.Evaluate(10.0f));

    // Keys given out of order behave as if sorted.
    const AnimationCurve unsorted{Keyframe{1.0f, 10.0f, 0.0f, 0.0f}, Keyframe{0.0f, 0.0f, 0.0f, 0.0f}};
    EXPECT_NEAR(5.0f, unsorted.Evaluate(0.5f), 1e-6f);
    EXPECT_EQ(0.0f, unsorted.keys().front().time);

    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent marks a step: the left value holds until the next key. Put through the
    // Hermite formula it would give infinity or NaN.
    const AnimationCurve stepped{Keyframe{0.0f, 1.0f, 0.0f, inf}, Keyframe{1.0f, 5.0f, 0.0f, 0.0f}};
    EXPECT_EQ(1.0f, stepped.Evaluate(0.99f));
    EXPECT_EQ(5.0f, stepped.Evaluate(1.0f));
}

TEST(AnimationCurve, AddKeyKeepsOrderAndRejectsDuplicateTimes) {
    AnimationCurve curve;
    // AddKey returns the index where the key landed in time order, or -1 when that time is taken.
    EXPECT_EQ(0, curve.AddKey(1.0f, 10.0f));
    EXPECT_EQ(0, curve.AddKey(0.0f, 0.0f));
    EXPECT_EQ(2, curve.AddKey(2.0f, 20.0f));
    EXPECT_EQ(-1, curve.AddKey(1.0f, 99.0f));
    ASSERT_EQ(3u, curve.length());
    // Still 10: the refused key did not overwrite the old value with 99.
    EXPECT_EQ(10.0f, curve.Evaluate(1.0f));
    EXPECT_EQ(20.0f, curve.Evaluate(2.0f));
}

}  // namespace
}  // namespace korvel
