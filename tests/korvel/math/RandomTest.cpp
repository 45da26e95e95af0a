/*
 * Pins down the shared random generator in three ways: exact sequences for fixed seeds, exact
 * results at the limits of each range, and statistics over many draws. The generator's state is
 * global, so the fixture reseeds it before each test, and tests that need a special starting point
 * set a seed or a state themselves. Because the seeds are fixed, the statistical checks see the
 * same draws on every run and do not fail by chance now and then.
 */
#include "korvel/math/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace korvel {
namespace {

// xorshift128 with x = 0 outputs w ^ (w >> 19); inverting that shift gives a
// state whose next raw draw is exactly `bits`.
Random::State StateYielding(std::uint32_t bits) {
    // For 0xffffffff the shifted part is 0x1fff, so w is 0xffffe000; the generator's w ^ (w >> 19)
    // then restores 0xffffffff. One pass is enough because shifting by 19 twice clears all 32
    // bits. The two ones keep the state from being all zero when bits is 0.
    return Random::State{0u, 1u, 1u, bits ^ (bits >> 19)};
}

// Reseeds the shared generator so each test sees a known sequence no matter
// which tests ran before it.
class RandomTest : public testing::Test {
protected:
    void SetUp() override { Random::InitState(1234); }
};

// Values worked out by hand from the seeding recurrence and xorshift128; a
// mismatch means saves or replays would diverge between platforms.
TEST_F(RandomTest, KnownSequenceForFixedSeeds) {
    struct Case {
        int seed;
        std::array<std::uint32_t, 5> raw;
    };
    const std::array cases{
        Case{0, {0x714ac568u, 0x714ac348u, 0x215630b7u, 0x0661e71fu, 0x2127033eu}},
        Case{42, {0xe87b8324u, 0xb54ee4aau, 0xce152ec8u, 0xf02b701cu, 0xc47daf9eu}},
        Case{-1, {0xc133052au, 0x80409dd3u, 0xfd0bb34du, 0xa4b6f2a2u, 0xfdf5a94bu}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed=" << c.seed);
        Random::InitState(c.seed);
        for (std::uint32_t expected : c.raw) {
            EXPECT_EQ(expected, Random::NextUInt());
        }
    }

    // The float draw keeps the top 24 bits of a raw draw and divides by 0xffffff. For seed 42 the
    // first raw draw 0xe87b8324 gives 0xe87b83 / 0xffffff, which rounds to 0x1.d0f708p-1. Both
    // expected values match the first two raw draws above, so one float costs one draw.
    Random::InitState(42);
    EXPECT_EQ(0x1.d0f708p-1f, Random::value());
    EXPECT_EQ(0x1.6a9dcap-1f, Random::value());
}

std::uint64_t HashOfSamplerStream(int seed) {
    Random::InitState(seed);
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a over the raw float bits
    auto mix = [&hash](float f) {
        std::uint32_t bits = 0;
        // Copying the bits makes a difference in the last place, or between 0 and -0, change the
        // hash, which comparing with a tolerance would hide.
        std::memcpy(&bits, &f, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    };
    // The order of these calls is part of the expected hash: every sampler advances the same
    // state, so adding, removing or swapping one shifts all later draws.
    for (int i = 0; i < 1000; ++i) {
        const Vector3 inside = Random::insideUnitSphere();
        mix(inside.x);
        mix(inside.y);
        mix(inside.z);
        const Vector3 on = Random::onUnitSphere();
        mix(on.x);
        mix(on.z);
        const Vector2 disc = Random::insideUnitCircle();
        mix(disc.y);
        const Quaternion q = Random::rotation();
        mix(q.w);
        mix(q.z);
        mix(Random::Range(-3.5f, 9.25f));
        mix(static_cast<float>(Random::Range(-7, 1000)));
    }
    return hash;
}

// Locks the derived draws bit for bit. If this differs on one platform only,
// the compiler is fusing multiply-adds (or a libm call crept in) and replays
// recorded there will not match other platforms.
TEST_F(RandomTest, SamplerStreamIsBitIdenticalEverywhere) {
    EXPECT_EQ(0x55fba9c27d1447e4ull, HashOfSamplerStream(99));
}

// Does not seed; it continues from the current state, so callers set a seed or state first. Mixing
// the samplers also shows up a change in how many draws one of them takes.
std::vector<float> DrawMixedSequence() {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(Random::Range(-100, 100)));
        out.push_back(Random::Range(-1.0f, 1.0f));
        out.push_back(Random::value());
        const Vector3 p = Random::insideUnitSphere();
        out.push_back(p.x);
        out.push_back(p.z);
        const Quaternion q = Random::rotation();
        out.push_back(q.w);
        out.push_back(q.y);
    }
    return out;
}

TEST_F(RandomTest, SameSeedSameSequenceDifferentSeedDifferent) {
    Random::InitState(7);
    const std::vector<float> first = DrawMixedSequence();
    Random::InitState(7);
    EXPECT_EQ(first, DrawMixedSequence());

    // -7 would match the first sequence if seeding dropped the sign, and 70000 does not fit in 16
    // bits.
    const std::array otherSeeds{8, -7, 0, 70000};
    for (int seed : otherSeeds) {
        SCOPED_TRACE(testing::Message() << "seed=" << seed);
        Random::InitState(seed);
        EXPECT_NE(first, DrawMixedSequence());
    }
}

TEST_F(RandomTest, RestoringStateReplaysDraws) {
    // Moves past the freshly seeded state, so the saved one lies in the middle of a sequence.
    Random::Range(0, 10);
    const Random::State saved = Random::state();
    const std::vector<float> first = DrawMixedSequence();
    Random::state(saved);
    EXPECT_EQ(first, DrawMixedSequence());
}

TEST_F(RandomTest, AllZeroStateDoesNotGetStuck) {
    // Shifts and xors of zeros give zero, so a plain xorshift would return 0 forever from here.
    // One zero is a legal draw, hence the check on two in a row.
    Random::state(Random::State{});
    const std::uint32_t a = Random::NextUInt();
    const std::uint32_t b = Random::NextUInt();
    EXPECT_FALSE(a == 0u && b == 0u);
}

TEST_F(RandomTest, WholeNumberRangeExcludesMaxAndReachesBothEnds) {
    struct Case {
        int min, max;
    };
    constexpr std::array cases{
        Case{0, 10}, Case{-5, 5}, Case{0, 2}, Case{-3, -1}, Case{5, 6}, Case{1000, 1003},
    };
    constexpr int kDraws = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        bool sawMin = false;
        bool sawTop = false;
        for (int i = 0; i < kDraws; ++i) {
            const int r = Random::Range(c.min, c.max);
            ASSERT_GE(r, c.min);
            ASSERT_LT(r, c.max);
            sawMin = sawMin || r == c.min;
            // The top value is max - 1. In the range 5 to 6 the single value 5 sets both flags.
            sawTop = sawTop || r == c.max - 1;
        }
        EXPECT_TRUE(sawMin);
        EXPECT_TRUE(sawTop);
    }
}

TEST_F(RandomTest, WholeNumberRangeEmptyAndExtreme) {
    struct Case {
        int min, max, expected;
    };
    // When max is not above min the result is min, so Range(7, 3) gives 7 and the bounds are not
    // swapped.
    constexpr std::array cases{
        Case{5, 5, 5}, Case{7, 3, 7}, Case{-2, -2, -2}, Case{INT_MAX, INT_MIN, INT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, Random::Range(c.min, c.max)) << "Range(" << c.min << ", " << c.max << ")";
    }
    // The full span must neither overflow nor reach max.
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        // The span here is 4294967295, which does not fit in a signed int.
        const int r = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(r, INT_MAX);
        sawNegative = sawNegative || r < 0;
        sawPositive = sawPositive || r > 0;
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
}

TEST_F(RandomTest, WholeNumberRangeIsEvenlySpread) {
    constexpr int kBuckets = 10;
    constexpr int kDraws = 200000;
    std::array<int, kBuckets> counts{};
    for (int i = 0; i < kDraws; ++i) {
        ++counts[static_cast<std::size_t>(Random::Range(0, kBuckets))];
    }
    for (int b = 0; b < kBuckets; ++b) {
        // The tolerance is 20000 / 20 = 1000, or 5 percent. The standard deviation of one bucket
        // is about 134, so even draws stay well within it.
        EXPECT_NEAR(kDraws / kBuckets, counts[static_cast<std::size_t>(b)], kDraws / kBuckets / 20)
            << "bucket " << b;
    }
}

// The low 8 bits are dropped, so 0xff still gives 0 and 0xffffff00 already gives 1. The divisor is
// 16777215, the largest 24-bit number, which is what makes exactly 1 reachable.
TEST(RandomBits, BitsToValueCoversZeroToOneInclusive) {
    struct Case {
        std::uint32_t bits;
        float expected;
    };
    constexpr std::array cases{
        Case{0x00000000u, 0.0f},
        Case{0x000000ffu, 0.0f},
        Case{0xffffffffu, 1.0f},
        Case{0xffffff00u, 1.0f},
        Case{0x80000000u, 8388608.0f / 16777215.0f},
        Case{0x00000100u, 1.0f / 16777215.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, Random::BitsToValue(c.bits)) << std::hex << c.bits;
    }
}

TEST_F(RandomTest, RealRangeReachesBothBoundsExactly) {
    struct Case {
        float min, max;
    };
    // These bounds are chosen to strain the arithmetic: ends of very different size, where
    // rounding could miss a bound, a reversed pair, and a pair whose difference overflows a float
    // to infinity.
    const std::array cases{
        Case{0.0f, 1.0f},
        Case{-3.5f, 7.25f},
        Case{0.1f, 1e8f},
        Case{-1e-7f, 3.3f},
        Case{5.0f, 2.0f},
        Case{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        // Range uses up the prepared draw, so the state is set again before the second call. The
        // highest draw must give max and the lowest min, even when min is the larger, as in
        // Range(5, 2).
        Random::state(StateYielding(0xffffffffu));
        EXPECT_EQ(c.max, Random::Range(c.min, c.max));
        Random::state(StateYielding(0u));
        EXPECT_EQ(c.min, Random::Range(c.min, c.max));
    }
    Random::state(StateYielding(0xffffffffu));
    EXPECT_EQ(1.0f, Random::value());
}

TEST_F(RandomTest, RealDrawsStayInsideTheirBounds) {
    // Both trackers start at the opposite end, so the draws pull them outwards.
    float lowest = 1.0f;
    float highest = 0.0f;
    double sum = 0.0;
    constexpr int kDraws = 50000;
    for (int i = 0; i < kDraws; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = v < lowest ? v : lowest;
        highest = v > highest ? v : highest;
        sum += v;

        const float r = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
    }
    EXPECT_NEAR(0.5, sum / kDraws, 0.01);
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

// Each sampler must land in its region and fill it evenly: a bad mapping
// shows up as a biased mean or the wrong share of samples near the centre.
TEST_F(RandomTest, GeometricSamplersAreUniform) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to a plain function pointer.
        Vector3 (*draw)();
        float minLength, maxLength;
        // Half the radius holds 0.5^3 = 0.125 of a ball's volume and 0.5^2 = 0.25 of a disc's
        // area; points on the surface are never that near the centre.
        float innerShare;  // expected share with length < 0.5
    };
    const std::array cases{
        Case{"insideUnitSphere", [] { return Random::insideUnitSphere(); }, 0.0f, 1.0f, 0.125f},
        Case{"insideUnitCircle",
             [] {
                 const Vector2 p = Random::insideUnitCircle();
                 return Vector3(p, 0.0f);
             },
             0.0f, 1.0f, 0.25f},
        Case{"onUnitSphere", [] { return Random::onUnitSphere(); }, 0.99999f, 1.00001f, 0.0f},
        Case{"rotation * forward", [] { return Random::rotation() * Vector3(0.0f, 0.0f, 1.0f); }, 0.9999f,
             1.0001f, 0.0f},
    };
    constexpr int kDraws = 40000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 sum(0.0f);
        int inner = 0;
        for (int i = 0; i < kDraws; ++i) {
            const Vector3 p = c.draw();
            const float length = math::Magnitude(p);
            ASSERT_GE(length, c.minLength);
            ASSERT_LE(length, c.maxLength);
            sum += p;
            inner += length < 0.5f ? 1 : 0;
        }
        const Vector3 mean = sum / static_cast<float>(kDraws);
        // Each region is symmetric about the origin, so an even sampler averages out close to
        // zero.
        EXPECT_LT(math::Magnitude(mean), 0.02f);
        EXPECT_NEAR(c.innerShare, static_cast<float>(inner) / kDraws, 0.01f);
    }
}

TEST_F(RandomTest, RotationsAreUnitQuaternionsCoveringAllAngles) {
    int small = 0;
    int large = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const Quaternion q = Random::rotation();
        ASSERT_NEAR(1.0f, glm::length(q), 1e-5f);
        const float angle = math::Angle(math::Identity(), q);
        small += angle < 90.0f ? 1 : 0;
        large += angle > 170.0f ? 1 : 0;
    }
    // For uniform rotations P(angle < a) = (a - sin a) / pi with a in
    // radians: 0.182 below 90 degrees and 0.111 above 170. Samplers that
    // favour small angles (e.g. random Euler angles) miss both.
    EXPECT_NEAR(0.182f, static_cast<float>(small) / kDraws, 0.01f);
    // 170 degrees is 2.967 radians with a sine of 0.174, so (2.967 - 0.174) / pi = 0.889 lies
    // below it and 0.111 remains.
    EXPECT_NEAR(0.111f, static_cast<float>(large) / kDraws, 0.01f);
}

}  // namespace
}  // namespace korvel
