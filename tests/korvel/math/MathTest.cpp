/*
 * Pins down the conventions of the math functions: degrees for angles, a left-handed world with z
 * forward, clamped interpolation, and defined results for zero vectors, zero lengths and zero time
 * steps. Most tests walk a table of inputs and expected results, with a trace naming the failing
 * row. Vectors are compared per component, and rotations through ExpectSameRotation, which looks
 * at what they do to the axes. SmoothDamp is instead run step by step, because its promises are
 * about the whole path. The last matrix test demands exact equality, so a change in the order of
 * float operations can fail it.
 */
#include "korvel/math/Math.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace korvel::math {
namespace {

const Vector3 kRight(1.0f, 0.0f, 0.0f);
const Vector3 kUp(0.0f, 1.0f, 0.0f);
const Vector3 kForward(0.0f, 0.0f, 1.0f);

// Used in failure messages and traces. std::to_string prints six decimals, so an input such as
// 1e-7 shows up as 0.000000.
std::string ToString(const Vector3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Each component is checked on its own, but the message shows both whole vectors, so one failing
// line is enough to see what went wrong.
void ExpectVectorNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance) << "expected " << ToString(expected) << " got " << ToString(actual);
    EXPECT_NEAR(expected.y, actual.y, tolerance) << "expected " << ToString(expected) << " got " << ToString(actual);
    EXPECT_NEAR(expected.z, actual.z, tolerance) << "expected " << ToString(expected) << " got " << ToString(actual);
}

// q and -q are the same rotation, so compare what they do, not components.
void ExpectSameRotation(const Quaternion& expected, const Quaternion& actual, float toleranceDegrees = 0.01f) {
    // Angle bounds the difference as one number; the rotated axes check the effect directly. Their
    // tolerance is fixed at 1e-4, so raising toleranceDegrees alone does not loosen the whole
    // comparison.
    EXPECT_LT(Angle(expected, actual), toleranceDegrees);
    ExpectVectorNear(expected * kRight, actual * kRight, 1e-4f);
    ExpectVectorNear(expected * kUp, actual * kUp, 1e-4f);
    ExpectVectorNear(expected * kForward, actual * kForward, 1e-4f);
}

// ------------------------------------------------------------------ scalars

TEST(MathScalar, LerpAndInverseLerpClampTheirParameter) {
    struct Case {
        float a, b, t, lerp;
    };
    // Besides the plain case, the rows cover t below 0 and above 1, a descending range, and equal
    // ends, where any t gives that one value.
    constexpr std::array cases{
        Case{0.0f, 10.0f, 0.25f, 2.5f}, Case{0.0f, 10.0f, -1.0f, 0.0f}, Case{0.0f, 10.0f, 2.0f, 10.0f},
        Case{10.0f, 0.0f, 0.25f, 7.5f}, Case{-4.0f, 4.0f, 1.0f, 4.0f},  Case{3.0f, 3.0f, 0.7f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "a=" << c.a << " b=" << c.b << " t=" << c.t);
        EXPECT_FLOAT_EQ(c.lerp, Lerp(c.a, c.b, c.t));
    }

    struct InverseCase {
        float a, b, value, expected;
    };
    // Equal ends would mean dividing by zero, so the answer is fixed at 0 even when the value lies
    // beyond them. A descending range works too: (2.5 - 10) / (0 - 10) = 0.75.
    constexpr std::array inverseCases{
        InverseCase{0.0f, 10.0f, 2.5f, 0.25f}, InverseCase{0.0f, 10.0f, -5.0f, 0.0f},
        InverseCase{0.0f, 10.0f, 50.0f, 1.0f}, InverseCase{10.0f, 0.0f, 2.5f, 0.75f},
        InverseCase{5.0f, 5.0f, 5.0f, 0.0f},   InverseCase{5.0f, 5.0f, 9.0f, 0.0f},
    };
    for (const InverseCase& c : inverseCases) {
        SCOPED_TRACE(testing::Message() << "a=" << c.a << " b=" << c.b << " value=" << c.value);
        EXPECT_FLOAT_EQ(c.expected, InverseLerp(c.a, c.b, c.value));
    }

    EXPECT_FLOAT_EQ(15.0f, LerpUnclamped(0.0f, 10.0f, 1.5f));
    EXPECT_FLOAT_EQ(-5.0f, LerpUnclamped(0.0f, 10.0f, -0.5f));
}

TEST(MathScalar, SignTreatsZeroAsPositive) {
    struct Case {
        float input, expected;
    };
    // Sign never answers 0, which code multiplying by it relies on. -0.0f compares equal to zero
    // and so must count as positive; an implementation reading the sign bit would fail that row.
    // The smallest denormal still counts as negative.
    const std::array cases{
        Case{0.0f, 1.0f},
        Case{-0.0f, 1.0f},
        Case{3.5f, 1.0f},
        Case{-2.0f, -1.0f},
        Case{-std::numeric_limits<float>::denorm_min(), -1.0f},
        Case{std::numeric_limits<float>::infinity(), 1.0f},
        Case{-std::numeric_limits<float>::infinity(), -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "input=" << c.input);
        EXPECT_EQ(c.expected, Sign(c.input));
    }
}

TEST(MathScalar, DeltaAngleTakesTheShorterWay) {
    struct Case {
        float current, target, expected;
    };
    // The difference is wrapped into a half turn either way: 350 - 10 = 340 becomes -20. An exact
    // half turn is expected as +180 from both sides, so 180 to 0 gives 180 and not -180. Whole
    // extra turns drop out: -720 to 30 is 30.
    constexpr std::array cases{
        Case{10.0f, 350.0f, -20.0f}, Case{350.0f, 10.0f, 20.0f}, Case{0.0f, 180.0f, 180.0f},
        Case{180.0f, 0.0f, 180.0f},  Case{0.0f, 190.0f, -170.0f}, Case{90.0f, 90.0f, 0.0f},
        Case{-720.0f, 30.0f, 30.0f}, Case{0.0f, 540.0f, 180.0f},  Case{1080.0f, -1.0f, -1.0f},
        Case{-170.0f, 170.0f, -20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        const float delta = DeltaAngle(c.current, c.target);
        EXPECT_NEAR(c.expected, delta, 1e-4f);
        EXPECT_GE(delta, -180.0f);
        EXPECT_LE(delta, 180.0f);
    }
}

TEST(MathScalar, LerpAngleTakesTheShorterWayAndClamps) {
    struct Case {
        float a, b, t, expected;
    };
    // The result is a plus the shorter difference times t, and is not wrapped afterwards: from 350
    // to 10, halfway is 350 + 20 * 0.5 = 360, not 0. For the same reason 10 to 350 with t clamped
    // to 1 ends at -10. The last row's ends differ by two full turns, so nothing moves.
    constexpr std::array cases{
        Case{10.0f, 350.0f, 0.5f, 0.0f},   Case{350.0f, 10.0f, 0.5f, 360.0f}, Case{0.0f, 270.0f, 0.5f, -45.0f},
        Case{0.0f, 90.0f, 0.5f, 45.0f},    Case{10.0f, 350.0f, 2.0f, -10.0f}, Case{350.0f, 10.0f, -1.0f, 350.0f},
        Case{-90.0f, 630.0f, 1.0f, -90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b << " t=" << c.t);
        EXPECT_NEAR(c.expected, LerpAngle(c.a, c.b, c.t), 1e-4f);
    }
}

TEST(MathScalar, RepeatAndPingPongWrap) {
    struct Case {
        const char* name;
        float actual, expected;
    };
    // Repeat stays in [0, length). For -1e-9, adding 360 rounds to exactly 360 in float, which is
    // outside that range, so the expected answer is 0. A length of 0 gives 0 instead of a division
    // by zero. PingPong has a period of twice the length: with length 2, an input of 5 is 1 into
    // the second period, and -1 folds to 1.
    const std::array cases{
        Case{"Repeat(370, 360)", Repeat(370.0f, 360.0f), 10.0f},
        Case{"Repeat(-10, 360)", Repeat(-10.0f, 360.0f), 350.0f},
        Case{"Repeat(360, 360)", Repeat(360.0f, 360.0f), 0.0f},
        Case{"Repeat(-1e-9, 360)", Repeat(-1e-9f, 360.0f), 0.0f},
        Case{"Repeat(2.5, 1)", Repeat(2.5f, 1.0f), 0.5f},
        Case{"Repeat(5, 0)", Repeat(5.0f, 0.0f), 0.0f},
        Case{"PingPong(3, 2)", PingPong(3.0f, 2.0f), 1.0f},
        Case{"PingPong(5, 2)", PingPong(5.0f, 2.0f), 1.0f},
        Case{"PingPong(2, 2)", PingPong(2.0f, 2.0f), 2.0f},
        Case{"PingPong(4, 2)", PingPong(4.0f, 2.0f), 0.0f},
        Case{"PingPong(-1, 2)", PingPong(-1.0f, 2.0f), 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.expected, c.actual, 1e-5f) << c.name;
    }
}

TEST(MathScalar, MoveTowardsStopsAtTarget) {
    struct Case {
        const char* name;
        float actual, expected;
    };
    // The step never passes the target. For angles the move takes the shorter way, so 10 towards
    // 350 by 5 goes down to 5. Once the target is in reach the target itself comes back: 350
    // towards 10 by 30 gives 10, not 370.
    const std::array cases{
        Case{"MoveTowards(0, 10, 3)", MoveTowards(0.0f, 10.0f, 3.0f), 3.0f},
        Case{"MoveTowards(10, 0, 3)", MoveTowards(10.0f, 0.0f, 3.0f), 7.0f},
        Case{"MoveTowards(0, 10, 20)", MoveTowards(0.0f, 10.0f, 20.0f), 10.0f},
        Case{"MoveTowards(4, 4, 1)", MoveTowards(4.0f, 4.0f, 1.0f), 4.0f},
        Case{"MoveTowardsAngle(350, 10, 5)", MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f},
        Case{"MoveTowardsAngle(10, 350, 5)", MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f},
        Case{"MoveTowardsAngle(350, 10, 30)", MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f},
        Case{"MoveTowardsAngle(0, 90, 10)", MoveTowardsAngle(0.0f, 90.0f, 10.0f), 10.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.expected, c.actual, 1e-5f) << c.name;
    }
}

TEST(MathScalar, SmoothStepEasesAndClamps) {
    struct Case {
        float from, to, t, expected;
    };
    // At t = 0.25 the eased fraction is 3 * 0.0625 - 2 * 0.015625 = 0.15625, so 2 to 4 gives
    // 2.3125 and 10 down to 0 gives 8.4375.
    constexpr std::array cases{
        Case{0.0f, 10.0f, 0.5f, 5.0f},   Case{2.0f, 4.0f, 0.25f, 2.3125f}, Case{2.0f, 4.0f, -1.0f, 2.0f},
        Case{2.0f, 4.0f, 3.0f, 4.0f},    Case{10.0f, 0.0f, 0.25f, 8.4375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " t=" << c.t);
        EXPECT_NEAR(c.expected, SmoothStep(c.from, c.to, c.t), 1e-5f);
    }
}

TEST(MathScalar, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-6f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
    // A purely relative tolerance would shrink to almost nothing next to zero, so there has to be
    // an absolute floor as well. These two lines place it between 1e-6 and 1e-3.
    EXPECT_TRUE(Approximately(0.0f, 1e-6f));
    EXPECT_FALSE(Approximately(0.0f, 1e-3f));
    // 1e6 and 1e6 + 1 differ only in the seventh digit.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 1.0f));
    EXPECT_FALSE(Approximately(1e6f, 1.001e6f));
}

// The name becomes part of the generated test's name, so it must be unique and made of letters and
// digits.
struct DampScenario {
    const char* name;
    float start, target, smoothTime, maxSpeed, initialVelocity;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace.
// Without it, failures would print the struct as raw bytes.
void PrintTo(const DampScenario& scenario, std::ostream* os) { *os << scenario.name; }

class SmoothDampTest : public testing::TestWithParam<DampScenario> {};

TEST_P(SmoothDampTest, ApproachesWithoutOvershootAndRespectsMaxSpeed) {
    const DampScenario& s = GetParam();
    constexpr float dt = 1.0f / 60.0f;
    // Multiplying by the direction lets the same comparisons serve rising and falling runs. When
    // start equals target Sign gives 1, and the two checks below together then force the value to
    // stay put.
    const float direction = Sign(s.target - s.start);
    float current = s.start;
    float velocity = s.initialVelocity;
    // Five smoothing times in frames: for 0.3 seconds that is 5 * 0.3 * 60, about 90 steps.
    const int steps = static_cast<int>(std::ceil(5.0f * s.smoothTime / dt));
    for (int i = 0; i < steps; ++i) {
        // The velocity is passed by reference and updated on each call. It has to carry over to
        // the next step, or the motion would start from rest every frame.
        const float next = SmoothDamp(current, s.target, velocity, s.smoothTime, s.maxSpeed, dt);
        ASSERT_FALSE(std::isnan(next));
        // ASSERT stops at the first bad step; the steps after it would only repeat the failure.
        ASSERT_GE((next - current) * direction, 0.0f) << "moved away at step " << i;
        ASSERT_LE((next - s.target) * direction, 0.0f) << "overshot at step " << i;
        // The limit is checked just for runs that start at rest. For a limit of 4 a step may cover
        // 4 / 60, about 0.067, plus 0.1 percent for rounding.
        if (s.initialVelocity == 0.0f) {
            ASSERT_LE(std::fabs(next - current), s.maxSpeed * dt * 1.001f) << "too fast at step " << i;
        }
        current = next;
    }
    // A speed-limited run cannot be held to arriving: at 4 units per second it covers at most
    // about 10 of its 100 units in 2.5 seconds.
    if (std::isinf(s.maxSpeed)) {
        EXPECT_NEAR(s.target, current, 0.01f * std::fabs(s.target - s.start));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, SmoothDampTest,
    testing::Values(DampScenario{"Up", 0.0f, 10.0f, 0.3f, Infinity, 0.0f},
                    DampScenario{"Down", 5.0f, -5.0f, 1.0f, Infinity, 0.0f},
                    DampScenario{"SpeedLimited", 0.0f, 100.0f, 0.5f, 4.0f, 0.0f},
                    DampScenario{"AlreadyThere", 3.0f, 3.0f, 0.2f, Infinity, 0.0f},
                    // Arriving fast would carry the spring past the target.
                    DampScenario{"ArrivingFast", 0.0f, 1.0f, 0.3f, Infinity, 100.0f},
                    DampScenario{"ArrivingFastDown", 0.0f, -1.0f, 0.3f, Infinity, -60.0f}),
    [](const testing::TestParamInfo<DampScenario>& scenario) { return std::string(scenario.param.name); });

// With no time passing, a velocity worked out as distance over time would be 0 / 0. The call must
// leave both position and velocity as they were, or one paused frame would put NaN into the motion
// for good.
TEST(MathScalar, SmoothDampIgnoresZeroDeltaTime) {
    float velocity = 2.0f;
    EXPECT_EQ(1.0f, SmoothDamp(1.0f, 1.0f, velocity, 0.3f, Infinity, 0.0f));
    EXPECT_EQ(2.0f, velocity);

    Vector3 velocity3(1.0f, 0.0f, 0.0f);
    const Vector3 result = SmoothDamp(Vector3(0.0f), Vector3(0.0f), velocity3, 0.3f, Infinity, 0.0f);
    EXPECT_EQ(Vector3(0.0f), result);
    EXPECT_EQ(Vector3(1.0f, 0.0f, 0.0f), velocity3);
}

TEST(MathVector, SmoothDampLimitsTheSpeedOfTheWholeVector) {
    constexpr float dt = 1.0f / 60.0f;
    constexpr float maxSpeed = 3.0f;
    // The diagonal target tells a limit on the whole vector from one per component: 3 on each of
    // two axes would add up to a speed of about 4.24, and the distance check would fail.
    const Vector3 target(100.0f, 0.0f, 100.0f);
    Vector3 current(0.0f);
    Vector3 velocity(0.0f);
    for (int i = 0; i < 120; ++i) {
        const Vector3 next = SmoothDamp(current, target, velocity, 0.5f, maxSpeed, dt);
        ASSERT_LE(Distance(current, next), maxSpeed * dt * 1.001f) << "step " << i;
        current = next;
    }
    // Diagonal motion stays diagonal.
    EXPECT_NEAR(current.x, current.z, 1e-4f);
    EXPECT_GT(current.x, 0.0f);

    // Without a speed limit, 300 steps are 5 seconds or 25 smoothing times, plenty to settle on a
    // target whose components differ in size and sign.
    Vector3 v(0.0f);
    Vector3 p(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 300; ++i) {
        p = SmoothDamp(p, Vector3(1.0f, 2.0f, -3.0f), v, 0.2f, Infinity, dt);
    }
    ExpectVectorNear(Vector3(1.0f, 2.0f, -3.0f), p, 1e-3f);
}

TEST(MathVector, SmoothDampDoesNotOvershootWhenArrivingFast) {
    constexpr float dt = 1.0f / 60.0f;
    const Vector3 start(0.0f);
    const Vector3 target(1.0f, 0.0f, 1.0f);
    Vector3 current = start;
    // This is 1 unit per step on each axis, the whole way to the target in one frame, so an
    // unchecked spring would shoot past it.
    Vector3 velocity(60.0f, 0.0f, 60.0f);
    for (int i = 0; i < 60; ++i) {
        current = SmoothDamp(current, target, velocity, 0.3f, Infinity, dt);
        // The dot product is positive only when the position lies beyond the target as seen from
        // the start, which makes it the vector form of the overshoot check.
        ASSERT_LE(Dot(current - target, target - start), 1e-6f) << "overshot at step " << i;
    }
    ExpectVectorNear(target, current, 1e-4f);
}

// ------------------------------------------------------------------ vectors

TEST(MathVector, NormalizedNeverProducesNaN) {
    struct Case {
        Vector3 input, expected;
    };
    // Too short a vector gives zero instead of a direction. 1e-7 could still be divided by its
    // length but already counts as too short. At 1e-30 the squares underflow to 0 in float, so
    // dividing by the length would produce infinities.
    const std::array cases{
        Case{Vector3(3.0f, 4.0f, 0.0f), Vector3(0.6f, 0.8f, 0.0f)},
        Case{Vector3(0.0f, 0.0f, -2.0f), Vector3(0.0f, 0.0f, -1.0f)},
        Case{Vector3(0.0f), Vector3(0.0f)},
        Case{Vector3(1e-7f, 0.0f, 0.0f), Vector3(0.0f)},
        Case{Vector3(1e-30f, -1e-30f, 1e-30f), Vector3(0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.input));
        ExpectVectorNear(c.expected, Normalized(c.input));
    }
    EXPECT_EQ(Vector2(0.0f), Normalized(Vector2(0.0f)));
}

TEST(MathVector, AngleIsUnsignedAndAccurateNearTheEnds) {
    struct Case {
        Vector3 from, to;
        float expected;
    };
    // The two 1e-4 rows rule out taking the arc cosine of the dot product: the cosine of 1e-4
    // radians is 1 - 5e-9, which rounds to 1 in float and would read as 0 degrees instead of
    // 0.0057. A zero vector has no direction, and its angle is defined as 0.
    const std::array cases{
        Case{kRight, kUp, 90.0f},
        Case{kRight, -kRight, 180.0f},
        Case{kRight, Vector3(2.0f, 0.0f, 0.0f), 0.0f},
        Case{Vector3(0.0f), kRight, 0.0f},
        Case{kRight, Vector3(1.0f, 1.0f, 0.0f), 45.0f},
        Case{kRight, Vector3(1.0f, 1e-4f, 0.0f), 0.0057295779f},
        Case{kRight, Vector3(-1.0f, 1e-4f, 0.0f), 179.9942704f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.from) + " -> " + ToString(c.to));
        EXPECT_NEAR(c.expected, Angle(c.from, c.to), 1e-4f);
    }
}

// The sign must agree with the direction AngleAxis turns, otherwise steering
// code that feeds one into the other turns the wrong way.
TEST(MathVector, SignedAngleMatchesAngleAxisDirection) {
    struct Case {
        float degrees;
        Vector3 axis, from;
    };
    // Each `from` is perpendicular to its axis. Otherwise the angle between `from` and `to` would
    // be smaller than the turn, and the round trip would not hold. The last axis is not unit
    // length on purpose.
    const std::array cases{
        Case{90.0f, kUp, kForward},   Case{-90.0f, kUp, kForward},      Case{30.0f, kRight, kUp},
        Case{-135.0f, kForward, kRight}, Case{170.0f, Vector3(1.0f, 1.0f, 0.0f), Vector3(1.0f, -1.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " about " << ToString(c.axis));
        const Vector3 to = AngleAxis(c.degrees, c.axis) * c.from;
        EXPECT_NEAR(c.degrees, SignedAngle(c.from, to, c.axis), 1e-3f);
    }
    // Forward turned right is a positive turn about up in a left-handed world.
    EXPECT_NEAR(90.0f, SignedAngle(kForward, kRight, kUp), 1e-4f);
}

TEST(MathVector, ProjectionsAndClamps) {
    struct Case {
        const char* name;
        Vector3 actual, expected;
    };
    // Neither the axis nor the plane normal needs to be unit length: projecting (1, 2, 3) onto (0,
    // 2, 0) still gives y = 2. A zero axis projects to zero, and a zero normal leaves the vector
    // unchanged, in place of a division by zero. ClampMagnitude halves the vector of length 5 to
    // reach 2.5, but never lengthens a short one.
    const std::array cases{
        Case{"Project onto scaled axis", Project(Vector3(1.0f, 2.0f, 3.0f), Vector3(0.0f, 2.0f, 0.0f)),
             Vector3(0.0f, 2.0f, 0.0f)},
        Case{"Project onto zero", Project(Vector3(1.0f, 2.0f, 3.0f), Vector3(0.0f)), Vector3(0.0f)},
        Case{"ProjectOnPlane", ProjectOnPlane(Vector3(1.0f, 2.0f, 3.0f), Vector3(0.0f, 5.0f, 0.0f)),
             Vector3(1.0f, 0.0f, 3.0f)},
        Case{"ProjectOnPlane zero normal", ProjectOnPlane(Vector3(1.0f, 2.0f, 3.0f), Vector3(0.0f)),
             Vector3(1.0f, 2.0f, 3.0f)},
        Case{"ClampMagnitude long", ClampMagnitude(Vector3(3.0f, 4.0f, 0.0f), 2.5f), Vector3(1.5f, 2.0f, 0.0f)},
        Case{"ClampMagnitude short", ClampMagnitude(Vector3(1.0f, 0.0f, 0.0f), 2.0f), Vector3(1.0f, 0.0f, 0.0f)},
        Case{"MoveTowards partial", MoveTowards(Vector3(0.0f), Vector3(3.0f, 4.0f, 0.0f), 1.0f),
             Vector3(0.6f, 0.8f, 0.0f)},
        Case{"MoveTowards arrives", MoveTowards(Vector3(1.0f), Vector3(2.0f), 10.0f), Vector3(2.0f)},
        Case{"Lerp clamps", Lerp(Vector3(0.0f), Vector3(2.0f, 4.0f, 6.0f), 1.5f), Vector3(2.0f, 4.0f, 6.0f)},
        Case{"Scale", Scale(Vector3(1.0f, 2.0f, 3.0f), Vector3(2.0f, 0.5f, -1.0f)), Vector3(2.0f, 1.0f, -3.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectVectorNear(c.expected, c.actual);
    }
}

// -------------------------------------------------------------- quaternions

TEST(MathQuaternion, EulerRotatesZThenXThenY) {
    struct Case {
        Vector3 euler, input, expected;
    };
    // Traced for Euler(90, 90, 0) on up: the turn about x takes up to forward, then the turn about
    // y takes forward to right. With y first, up would stay up and then end as forward.
    const std::array cases{
        Case{Vector3(0.0f, 90.0f, 0.0f), kForward, kRight},
        Case{Vector3(90.0f, 0.0f, 0.0f), kForward, -kUp},
        Case{Vector3(0.0f, 0.0f, 90.0f), kRight, kUp},
        // Each of these gives a different answer if the order is changed.
        Case{Vector3(90.0f, 90.0f, 0.0f), kUp, kRight},
        Case{Vector3(90.0f, 90.0f, 0.0f), kRight, -kForward},
        Case{Vector3(0.0f, 90.0f, 90.0f), kRight, kUp},
        Case{Vector3(90.0f, 0.0f, 90.0f), kRight, kForward},
        Case{Vector3(90.0f, 90.0f, 90.0f), kRight, kRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Euler" + ToString(c.euler) + " * " + ToString(c.input));
        const Quaternion q = Euler(c.euler);
        ExpectVectorNear(c.expected, Rotate(q, c.input));
        // The rightmost factor acts on a vector first, so the product is written y, x, z to rotate
        // z, then x, then y.
        const Quaternion composed =
            AngleAxis(c.euler.y, kUp) * AngleAxis(c.euler.x, kRight) * AngleAxis(c.euler.z, kForward);
        ExpectSameRotation(composed, q);
    }
}

TEST(MathQuaternion, ToEulerRoundTripsAwayFromGimbalLock) {
    // The x angles stay strictly between -90 and 90. Beyond that the same rotation has a second
    // set of angles with x inside the range, and the input would not come back.
    const std::array angles{
        Vector3(0.0f, 0.0f, 0.0f),     Vector3(10.0f, 20.0f, 30.0f),  Vector3(-30.0f, 45.0f, 170.0f),
        Vector3(80.0f, -170.0f, -60.0f), Vector3(45.0f, 270.0f, 359.0f), Vector3(-89.0f, 10.0f, 20.0f),
        Vector3(89.5f, 300.0f, 100.0f), Vector3(0.0f, 180.0f, 0.0f),  Vector3(-60.0f, -45.0f, -179.0f),
        // Just below zero must wrap to 0, not round up to 360.
        Vector3(-1e-6f, -2e-6f, -1e-6f),
    };
    for (const Vector3& input : angles) {
        SCOPED_TRACE("Euler" + ToString(input));
        const Vector3 result = ToEuler(Euler(input));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(result[axis], 0.0f);
            EXPECT_LT(result[axis], 360.0f);
            // Compare on the circle: 359.9999 and 0 are the same angle.
            EXPECT_NEAR(0.0f, DeltaAngle(input[axis], result[axis]), 2e-3f) << "axis " << axis;
        }
    }
    // Negative angles come back in [0, 360).
    ExpectVectorNear(Vector3(330.0f, 315.0f, 350.0f), ToEuler(Euler(-30.0f, -45.0f, -10.0f)), 2e-3f);
}

// Where the angles themselves cannot round trip, the rotation still must.
TEST(MathQuaternion, ToEulerKeepsTheRotationEverywhere) {
    // At x = 90 or -90 the angles are not unique, and past them an equivalent set comes back:
    // (120, 10, 20) is the same rotation as (60, 190, 200). So the rotations are compared here,
    // not the angles.
    const std::array angles{
        Vector3(90.0f, 30.0f, 0.0f),   Vector3(90.0f, 0.0f, 45.0f),  Vector3(-90.0f, 10.0f, 40.0f),
        Vector3(120.0f, 10.0f, 20.0f), Vector3(200.0f, -50.0f, 5.0f), Vector3(270.0f, 90.0f, 90.0f),
    };
    for (const Vector3& input : angles) {
        SCOPED_TRACE("Euler" + ToString(input));
        const Quaternion q = Euler(input);
        const Vector3 result = ToEuler(q);
        ExpectSameRotation(q, Euler(result));
    }
    // Looking straight down, y and z turn about the same line and only their difference matters.
    // ToEuler puts all of it into y: 30 - 20 = 10.
    const Vector3 locked = ToEuler(Euler(90.0f, 30.0f, 20.0f));
    EXPECT_NEAR(90.0f, locked.x, 1e-3f);
    // Exactly 0, not merely near: when locked, z is a fixed choice rather than a computed angle.
    EXPECT_EQ(0.0f, locked.z);
    EXPECT_NEAR(10.0f, locked.y, 1e-3f);
}

TEST(MathQuaternion, LookRotationMapsForwardAndKeepsUp) {
    struct Case {
        Vector3 forward, up;
    };
    // Forward need not be unit length or perpendicular to up. Forward wins: it is matched exactly,
    // while up just settles the roll around it.
    const std::array cases{
        Case{kForward, kUp},
        Case{kRight, kUp},
        Case{-kForward, kUp},
        Case{Vector3(1.0f, 1.0f, 1.0f), kUp},
        Case{Vector3(0.0f, -0.3f, 2.0f), kUp},
        Case{Vector3(-2.0f, 0.5f, -1.0f), Vector3(0.0f, 3.0f, 0.0f)},
        Case{Vector3(0.0f, 1.0f, 0.0f), kForward},
        Case{Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 1.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("forward " + ToString(c.forward) + " up " + ToString(c.up));
        const Quaternion q = LookRotation(c.forward, c.up);
        ExpectVectorNear(Normalized(c.forward), q * kForward);
        // Right stays perpendicular to the requested up and the rotated up
        // stays on its side.
        EXPECT_NEAR(0.0f, Dot(q * kRight, c.up), 1e-5f);
        EXPECT_GT(Dot(q * kUp, c.up), 0.0f);
    }
    // The call without an up vector must use world up to match these angles.
    ExpectSameRotation(Euler(0.0f, 90.0f, 0.0f), LookRotation(kRight));
    // Looking up is a negative x angle, as a positive turn about x tips forward downwards.
    ExpectSameRotation(Euler(-45.0f, 0.0f, 0.0f), LookRotation(Vector3(0.0f, 1.0f, 1.0f)));
}

TEST(MathQuaternion, LookRotationDegenerateInputs) {
    // No direction to look in means no rotation, not NaN.
    ExpectSameRotation(Identity(), LookRotation(Vector3(0.0f)));
    // Forward parallel to up still has to face forward.
    ExpectVectorNear(kUp, LookRotation(kUp) * kForward);
    // Where up gives no usable hint, because it is parallel to forward or zero, the roll is open.
    // So these checks cover just where forward ends up.
    ExpectVectorNear(-kUp, LookRotation(Vector3(0.0f, -5.0f, 0.0f)) * kForward);
    ExpectVectorNear(kRight, LookRotation(kRight, Vector3(0.0f)) * kForward);
}

TEST(MathQuaternion, FromToRotationIsTheShortestArc) {
    struct Case {
        Vector3 from, to;
    };
    // Opposite vectors are the hard rows: their cross product is zero and gives no axis, though
    // any perpendicular axis will do. Hence the checks look at where the vector lands and how far
    // it turned, not at one expected quaternion.
    const std::array cases{
        Case{kForward, kRight},
        Case{kForward, kForward},
        Case{kForward, -kForward},
        Case{kRight, -kRight},
        Case{Vector3(1.0f, 2.0f, 3.0f), Vector3(-3.0f, 0.5f, 2.0f)},
        Case{Vector3(0.0f, 4.0f, 0.0f), Vector3(0.0f, -0.1f, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.from) + " -> " + ToString(c.to));
        const Quaternion q = FromToRotation(c.from, c.to);
        ExpectVectorNear(Normalized(c.to), q * Normalized(c.from));
        // The rotation may turn no further than the angle between the vectors. An added twist
        // about the target direction would still land correctly but would fail here.
        EXPECT_NEAR(Angle(c.from, c.to), Angle(Identity(), q), 1e-2f);
    }
    ExpectSameRotation(Identity(), FromToRotation(Vector3(0.0f), kRight));
}

TEST(MathQuaternion, InterpolationTakesTheShorterHemisphereAndClamps) {
    const Quaternion start = Identity();
    const Quaternion end = Euler(0.0f, 90.0f, 0.0f);
    // -end is the same rotation; interpolating towards it must not go the
    // long way round through 270 degrees.
    const Quaternion flippedEnd = -end;

    struct Case {
        const char* name;
        Quaternion actual, expected;
    };
    // Lerp is compared with exact angles just at the middle and past the end. A normalised
    // straight blend agrees with Slerp halfway by symmetry, but a quarter of the way to 90 degrees
    // it gives about 21.6 instead of 22.5. The nearly equal pair covers Slerp's division by the
    // sine of a tiny angle.
    const std::array cases{
        Case{"Slerp half", Slerp(start, end, 0.5f), Euler(0.0f, 45.0f, 0.0f)},
        Case{"Slerp quarter", Slerp(start, end, 0.25f), Euler(0.0f, 22.5f, 0.0f)},
        Case{"Slerp flipped", Slerp(start, flippedEnd, 0.5f), Euler(0.0f, 45.0f, 0.0f)},
        Case{"Slerp t > 1", Slerp(start, end, 3.0f), end},
        Case{"Slerp t < 0", Slerp(start, end, -1.0f), start},
        Case{"Lerp half", Lerp(start, end, 0.5f), Euler(0.0f, 45.0f, 0.0f)},
        Case{"Lerp flipped", Lerp(start, flippedEnd, 0.5f), Euler(0.0f, 45.0f, 0.0f)},
        Case{"Lerp t > 1", Lerp(start, end, 2.0f), end},
        Case{"Slerp nearly equal", Slerp(start, Euler(0.0f, 0.5f, 0.0f), 0.5f), Euler(0.0f, 0.25f, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSameRotation(c.expected, c.actual);
        // Results must be unit length. A straight blend halfway over this arc has length 0.92
        // until it is normalised, and it would scale the vectors it rotates.
        EXPECT_NEAR(1.0f, glm::length(c.actual), 1e-5f);
    }
}

TEST(MathQuaternion, RotateTowardsStepsWithoutOvershoot) {
    const Quaternion from = Euler(0.0f, 10.0f, 0.0f);
    const Quaternion to = Euler(0.0f, 100.0f, 0.0f);
    struct Case {
        float maxDegrees;
        Quaternion expected;
    };
    // The two rotations are 90 degrees apart, so a step of 30 leads from 10 to 40. A step that
    // just reaches the target or would pass it gives the target, and a step of 0 stays put.
    const std::array cases{
        Case{30.0f, Euler(0.0f, 40.0f, 0.0f)},
        Case{90.0f, to},
        Case{500.0f, to},
        Case{0.0f, from},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "maxDegrees=" << c.maxDegrees);
        ExpectSameRotation(c.expected, RotateTowards(from, to, c.maxDegrees));
    }
    // With no angle left to cover, the fraction step / angle would divide by zero.
    ExpectSameRotation(to, RotateTowards(to, to, 5.0f));
}

TEST(MathQuaternion, AngleBetweenRotations) {
    struct Case {
        Quaternion a, b;
        float expected;
    };
    // 270 degrees one way is 90 the other, so the answer never exceeds 180, and q against -q is 0.
    // The 0.01 degree row needs a formula that is precise near zero: the cosine of half that angle
    // rounds to 1 in float, and an arc cosine would report 0.
    const std::array cases{
        Case{Euler(0.0f, 10.0f, 0.0f), Euler(0.0f, 70.0f, 0.0f), 60.0f},
        Case{Identity(), Euler(0.0f, 0.0f, 180.0f), 180.0f},
        Case{Euler(30.0f, 40.0f, 50.0f), -Euler(30.0f, 40.0f, 50.0f), 0.0f},
        Case{Identity(), Euler(0.0f, 270.0f, 0.0f), 90.0f},
        Case{Identity(), AngleAxis(0.01f, kRight), 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "expected " << c.expected);
        EXPECT_NEAR(c.expected, Angle(c.a, c.b), 1e-3f);
    }
}

TEST(MathQuaternion, AngleAxisHandlesUnnormalisedAndZeroAxes) {
    // The axis only gives a direction: length 7 must not change the angle or leave the quaternion
    // unnormalised.
    ExpectSameRotation(Euler(0.0f, 90.0f, 0.0f), AngleAxis(90.0f, Vector3(0.0f, 7.0f, 0.0f)));
    // A zero axis names no direction to turn about, so the angle is ignored.
    ExpectSameRotation(Identity(), AngleAxis(45.0f, Vector3(0.0f)));
    const Quaternion q = Euler(20.0f, 30.0f, 40.0f);
    ExpectVectorNear(Vector3(1.0f, 2.0f, 3.0f), Rotate(Inverse(q), Rotate(q, Vector3(1.0f, 2.0f, 3.0f))));
}

// ------------------------------------------------------------------- matrix

TEST(MathMatrix, TRSScalesThenRotatesThenTranslates) {
    const Vector3 position(10.0f, 20.0f, 30.0f);
    // The scales differ on each axis so that the order shows. Right is first scaled to length 2,
    // then turned to face backwards, giving z = -2; rotating first would apply the z scale and
    // give -3.
    const Matrix4 m = TRS(position, Euler(0.0f, 90.0f, 0.0f), Vector3(2.0f, 1.0f, 3.0f));
    struct Case {
        Vector3 local, world;
    };
    const std::array cases{
        Case{Vector3(0.0f), position},
        Case{kRight, position + Vector3(0.0f, 0.0f, -2.0f)},
        Case{kForward, position + Vector3(3.0f, 0.0f, 0.0f)},
        Case{kUp, position + kUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.local));
        // The fourth component of 1 makes this a point, so the translation applies to it.
        ExpectVectorNear(c.world, Vector3(m * Vector4(c.local, 1.0f)));
    }
}

TEST(MathMatrix, TRSAndAffineProductGiveTheFullProductsNumbers) {
    struct Pose {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    };
    // The poses cover the identity, ordinary values, a large offset with a mirroring scale, and a
    // pitch just short of 90 with a very small scale.
    const std::array poses{
        Pose{Vector3(0.0f), Vector3(0.0f), Vector3(1.0f)},
        Pose{Vector3(10.5f, -20.25f, 30.0f), Vector3(12.0f, 97.0f, -33.0f), Vector3(2.0f, 0.5f, 3.0f)},
        Pose{Vector3(-1.0e4f, 0.001f, 7.0f), Vector3(-170.0f, 45.0f, 179.0f), Vector3(-1.0f, 1.0f, 0.25f)},
        Pose{Vector3(0.3f, 0.7f, -0.9f), Vector3(89.9f, -0.1f, 60.0f), Vector3(1.0e-3f, 4.0f, 1.0f)},
    };
    // The reference: three complete 4x4 matrices multiplied by glm, which the two shorter routes
    // must reproduce bit for bit in value.
    const auto full = [](const Pose& p) {
        return glm::translate(Matrix4(1.0f), p.position) * glm::mat4_cast(Euler(p.euler)) * glm::scale(Matrix4(1.0f), p.scale);
    };
    // Each pose is paired with every other and with itself. The TRS check depends on the child
    // alone, so it simply repeats for each parent.
    for (const Pose& parent : poses) {
        for (const Pose& child : poses) {
            SCOPED_TRACE(ToString(parent.euler) + " then " + ToString(child.euler));
            // Exactly equal, not merely near: world matrices feed the physics, and races must replay.
            EXPECT_EQ(TRS(child.position, Euler(child.euler), child.scale), full(child));
            // Both factors come from the reference and not from TRS, so a failure here points at
            // AffineProduct itself.
            EXPECT_EQ(AffineProduct(full(parent), full(child)), full(parent) * full(child));
        }
    }
}

}  // namespace
}  // namespace korvel::math
