/*
 * Checks what flips earn in the air and what they add on landing. The player leaves the ground
 * through Launch or LeaveGround, turns in HoldAloft while touching is set by hand, and comes down
 * through Land or a step over the floor. Both halves meet in flipCount: each flip raises it and
 * pays coins, and landing turns it into extra top speed and clears it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "korvel/math/Math.h"
#include "racers/PlayerTestContext.h"

namespace dashvale::testing {
namespace {

constexpr float NEVER = -std::numeric_limits<float>::infinity();

using PlayerFlipsTest = PlayerTest;

TEST_F(PlayerFlipsTest, ThreeHeldFlipsPayFiveTenFifteenAndTheLandingBoostCountsThem) {
    player->touching = true;
    Launch();
    std::vector<double> payments;
    double balance = Balance();
    // The cap of 600 rounds ends the loop even if flips stop counting, so the test fails instead
    // of hanging.
    for (int i = 0; i < 600 && player->flipCount < 3; ++i) {
        const int before = player->flipCount;
        HoldAloft(1);
        if (player->flipCount != before) {
            // The balance is compared only when the count changes, so each entry holds what one
            // flip paid.
            payments.push_back(Balance() - balance);
            balance = Balance();
        }
    }
    EXPECT_EQ(payments, (std::vector<double>{5.0, 10.0, 15.0}));
    EXPECT_FLOAT_EQ(player->coins, 30.0f);
    EXPECT_EQ(player->comboAmount, 3);
    ASSERT_EQ(player->flipCount, 3);
    player->addedTempMaxSpeed = 0.0f;
    player->Land(Pawn::PhysicsMode::HalfPipe);
    // (0.2 x (3 - 1) + 1) x 3
    EXPECT_NEAR(player->addedTempMaxSpeed, 4.2f, 1e-4f);
    EXPECT_EQ(player->flipCount, 0);
}

TEST_F(PlayerFlipsTest, ReleasingMidAirStopsTheFlipPaysNoMoreAndDriftsBackToLevel) {
    player->touching = true;
    Launch();
    for (int i = 0; i < 300 && player->flipCount < 1; ++i) HoldAloft(1);
    ASSERT_EQ(player->flipCount, 1);
    HoldAloft(10);  // part of the way into the second turn
    const double balance = Balance();
    player->touching = false;
    HoldAloft(150);
    EXPECT_FALSE(player->flipping);
    EXPECT_EQ(player->flipCount, 1);
    EXPECT_EQ(Balance(), balance);
    // DeltaAngle takes the shorter way round, so a rotation of 358 degrees counts as 2 off level.
    EXPECT_LT(std::fabs(korvel::math::DeltaAngle(player->flipRot, 0.0f)), 5.0f);
    EXPECT_LT(std::fabs(player->flipRotSpeed), 1.0f);
}

TEST_F(PlayerFlipsTest, TheLandingBoostGrowsWithTheFlipsAndNeedsAFingerAndSpeed) {
    struct Case {
        const char* name;
        int flips;
        bool touching;
        korvel::Vector3 velocity;
        float boost;
    };
    // By (0.2 x (flips - 1) + 1) x 3, no flip gives 0.8 x 3 = 2.4 and one flip 1 x 3 = 3. In the
    // last row 1.2 and 1.5 combine to a speed of about 1.9, less than the 2.5 that is enough
    // sideways.
    const Case cases[] = {
        {"no flip", 0, true, {0.0f, 0.0f, 30.0f}, 2.4f},
        {"one flip", 1, true, {0.0f, 0.0f, 30.0f}, 3.0f},
        {"three flips", 3, true, {0.0f, 0.0f, 30.0f}, 4.2f},
        {"finger lifted", 3, false, {0.0f, 0.0f, 30.0f}, 0.0f},
        {"sideways only counts too", 0, true, {2.5f, 0.0f, 0.0f}, 2.4f},
        {"barely moving", 3, true, {1.2f, 0.0f, 1.5f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No time passes between the rows, so without this those after the first would fall within
        // the two-second wait and get nothing.
        player->timeSinceLandingBoost = NEVER;
        player->addedTempMaxSpeed = 0.0f;
        player->LeaveGround(Pawn::PhysicsMode::HalfPipe);
        player->flipCount = c.flips;
        player->touching = c.touching;
        player->velocity = c.velocity;
        player->Land(Pawn::PhysicsMode::HalfPipe);
        EXPECT_NEAR(player->addedTempMaxSpeed, c.boost, 1e-4f);
    }
}

TEST_F(PlayerFlipsTest, TwoLandingsWithinTwoSecondsGiveOneBoost) {
    player->touching = true;
    player->velocity = korvel::Vector3(0.0f, 0.0f, 30.0f);
    auto hop = [this] {
        player->LeaveGround(Pawn::PhysicsMode::HalfPipe);
        const float before = player->addedTempMaxSpeed;
        Step();  // over the floor of the pipe it lands again at once
        EXPECT_TRUE(player->grounded);
        return player->addedTempMaxSpeed - before;
    };
    EXPECT_GT(hop(), 2.0f);
    Step(50);
    EXPECT_LT(hop(), 0.0f);  // only the boost's decay
    // The next landing comes 107 steps, or 2.14 s, after the first but only 1.12 s after the
    // second, so a landing that gave no boost must not restart the wait.
    Step(55);
    EXPECT_GT(hop(), 2.0f);
}

}  // namespace
}  // namespace dashvale::testing
