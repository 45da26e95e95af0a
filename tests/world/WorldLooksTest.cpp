/*
 * Checks the title's fade and the debris bobbing through static functions fed plain numbers, so
 * each expected value can be worked out by hand without a running scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "world/StageDebrisClusterAnimator.h"
#include "world/TransitionLevelTitle.h"

namespace dashvale {
namespace {

struct OpacityCase {
    float distance;
    float expected;
};

class TitleOpacityTest : public ::testing::TestWithParam<OpacityCase> {};

TEST_P(TitleOpacityTest, FadesInAsTheCameraBacksAway) {
    EXPECT_FLOAT_EQ(TransitionLevelTitle::OpacityAt(GetParam().distance), GetParam().expected);
}

// 20 and 40 are the ends of a linear ramp, so 30 gives (30 - 20) / (40 - 20) = 0.5; 5 and 90 check
// that opacity stays clamped outside it.
INSTANTIATE_TEST_SUITE_P(Distances, TitleOpacityTest,
                         ::testing::Values(OpacityCase{5.0f, 0.0f}, OpacityCase{20.0f, 0.0f}, OpacityCase{30.0f, 0.5f},
                                           OpacityCase{40.0f, 1.0f}, OpacityCase{90.0f, 1.0f}));

TEST(StageDebrisTest, BobsUpAndSwaysOutwardsWithItsOffset) {
    StageDebrisClusterAnimator::Piece piece;
    piece.originalPosition = korvel::Vector3(10.0f, 2.0f, 5.0f);
    piece.bobHeight = 0.5f;
    // Zero offset and unit speed leave t alone as the phase, so the peak falls at pi/2.
    piece.timeOffset = 0.0f;
    piece.speed = 1.0f;
    const float t = 3.14159265f / 2.0f;  // the top of the bob
    const korvel::Vector3 at = StageDebrisClusterAnimator::BobPosition(piece, t);
    EXPECT_NEAR(at.y, 2.5f, 1e-4f);
    // The sway scales with the piece's own x, here 10, as well as the bob of 0.5.
    EXPECT_NEAR(at.x, 10.0f + 0.5f * 10.0f * StageDebrisClusterAnimator::SPREAD_FACTOR, 1e-4f);
    EXPECT_FLOAT_EQ(at.z, 5.0f);
    EXPECT_NEAR(StageDebrisClusterAnimator::BobPosition(piece, 0.0f).y, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace dashvale
