/*
 * Checks the pawn's speed rules: what the throttle adds, how the top speed is capped, how downhill
 * and boost allowances build up and fade, and how drag slows the pawn. Most tests set the pawn's
 * fields by hand, call one method and compare the velocity, so no frame runs in between and the
 * numbers can be worked out on paper. They all start from the round figures of the fixture, with a
 * base speed of 100, up to 30 extra downhill and up to 10 extra from boosts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vehicles/PawnTestContext.h"

namespace dashvale::testing {
namespace {

using Mode = Pawn::PhysicsMode;

class PawnSpeedTest : public PawnTest {
protected:
    // The base fixture has to come first, as it makes the track, the race and the tuning used
    // here. No chain is built, so the pawn is spawned without path nodes.
    void SetUp() override {
        PawnTest::SetUp();
        tuning.config.pawnSpeedBase = 100.0f;
        tuning.config.pawnSpeedDownhillMax = 30.0f;
        tuning.config.pawnSpeedTempBoost = 10.0f;
        // With no degradation the kept downhill speed stays exact in the cap tests; the decay test
        // turns it on for itself.
        tuning.config.downhillMaxSpeedDegradation = 0.0f;
        pawn = &Spawn();
        pawn->baseMaxSpeed = 100.0f;
        pawn->accelerationSpeed = 0.5f;
        pawn->driving = true;
    }
    // Equals the fixedDeltaTime set by PawnTest. LimitVelocity takes no step length, so the
    // expected decay and drag hold only while the two agree.
    static constexpr float dt = 0.02f;
    Pawn* pawn = nullptr;
};

TEST_F(PawnSpeedTest, ThrottleGainDependsOnGroundAirAndFinish) {
    struct Case {
        std::string label;
        bool grounded;
        bool finished;
        Mode mode;
        float direction;
        korvel::Vector3 gain;  ///< per second
    };
    // One step adds a fiftieth of the gain, so 100 per second shows up as 2. In free flight at 30
    // degrees, the forward part is 100 * 0.5 * cos(30°) = 43.30127 per second, while on the ground
    // the turn takes nothing from the forward 100.
    const std::vector<Case> cases = {
        {"straight on the ground ignores accelerationSpeed", true, false, Mode::HalfPipe, 0.0f, {0.0f, 0.0f, 100.0f}},
        {"turned on the ground keeps the full forward gain", true, false, Mode::HalfPipe, 30.0f, {250.0f, 0.0f, 100.0f}},
        {"after the finish accelerationSpeed applies", true, true, Mode::Normal, 0.0f, {0.0f, 0.0f, 50.0f}},
        {"airborne over the pipe only forward", false, false, Mode::HalfPipe, 30.0f, {0.0f, 0.0f, 100.0f}},
        {"airborne free flight", false, false, Mode::Normal, 30.0f, {150.0f, 0.0f, 43.30127f}},
    };
    for (const Case& c : cases) {
        // The pawn is shared by the cases, so each one starts from rest to measure a single step's
        // gain.
        pawn->velocity = korvel::Vector3(0.0f);
        pawn->grounded = c.grounded;
        pawn->raceFinished = c.finished;
        pawn->physicsMode = c.mode;
        pawn->direction = c.direction;
        pawn->Accelerate(dt, 1.0f, false);
        EXPECT_NEAR(pawn->velocity.x, c.gain.x * dt, 1e-3f) << c.label;
        EXPECT_NEAR(pawn->velocity.z, c.gain.z * dt, 1e-3f) << c.label;
        EXPECT_EQ(pawn->accelerating, c.grounded) << c.label;
    }
}

TEST_F(PawnSpeedTest, ThrottleNeedsDrivingUnlessForced) {
    pawn->driving = false;
    pawn->Accelerate(dt, 1.0f, false);
    EXPECT_FLOAT_EQ(pawn->velocity.z, 0.0f);
    pawn->Accelerate(dt, 1.0f, true);
    // 100 per second over 0.02 s gives 2; accelerationSpeed, which is 0.5, does not halve it on
    // the ground.
    EXPECT_FLOAT_EQ(pawn->velocity.z, 2.0f);
}

TEST_F(PawnSpeedTest, TopSpeedCapsBothWaysAndDownhillSpeedIsKeptUpToItsCap) {
    struct Case {
        std::string label;
        float vz;
        bool downhill;
        float keptBefore;
        float vzAfter;
        float keptAfter;
    };
    // Downhill the cap is 100 + 30 = 130, and the 30 above the base is remembered. With 20
    // remembered, the flat cap is 120. A pawn that has slowed to 110 only keeps the 10 it still
    // uses.
    const std::vector<Case> cases = {
        {"reverse is capped by the same top speed", -500.0f, false, 0.0f, -100.0f, 0.0f},
        {"flat ground caps at the base speed", 150.0f, false, 0.0f, 100.0f, 0.0f},
        {"downhill allows the extra top speed and keeps it", 150.0f, true, 0.0f, 130.0f, 30.0f},
        {"kept speed lets the pawn stay faster on the flat", 150.0f, false, 20.0f, 120.0f, 20.0f},
        {"slowing down shrinks the kept speed", 110.0f, false, 20.0f, 110.0f, 10.0f},
    };
    for (const Case& c : cases) {
        pawn->velocity = korvel::Vector3(0.0f, 0.0f, c.vz);
        pawn->movingDownhill = c.downhill;
        pawn->addedDownhillMaxSpeed = c.keptBefore;
        pawn->LimitVelocity();
        EXPECT_FLOAT_EQ(pawn->velocity.z, c.vzAfter) << c.label;
        EXPECT_NEAR(pawn->addedDownhillMaxSpeed, c.keptAfter, 1e-4f) << c.label;
    }
}

TEST_F(PawnSpeedTest, KeptDownhillSpeedDecaysOnlyWithAPositiveDegradation) {
    pawn->addedDownhillMaxSpeed = 20.0f;
    // Exactly base plus kept speed, 100 + 20; a slower pawn would lose kept speed through slowing
    // down and hide the decay.
    pawn->velocity.z = 120.0f;
    pawn->LimitVelocity();
    EXPECT_FLOAT_EQ(pawn->addedDownhillMaxSpeed, 20.0f);
    tuning.config.downhillMaxSpeedDegradation = 5.0f;
    pawn->LimitVelocity();
    // One step takes off 5 * 0.02 = 0.1, which leaves 19.9.
    EXPECT_NEAR(pawn->addedDownhillMaxSpeed, 20.0f - 5.0f * dt, 1e-4f);
}

TEST_F(PawnSpeedTest, StackedBoostsCapTheTopSpeedButAddTheirFullPower) {
    pawn->velocity.z = 50.0f;
    // Four boosts add 24 to the speed, from 50 to 74, but the top speed allowance stops at 10
    // instead of 24.
    for (int i = 0; i < 4; ++i) pawn->BoostForward(6.0f);
    EXPECT_FLOAT_EQ(pawn->addedTempMaxSpeed, 10.0f);
    EXPECT_FLOAT_EQ(pawn->velocity.z, 74.0f);
    EXPECT_FLOAT_EQ(pawn->GetMaxSpeed(), 110.0f);
    pawn->LimitVelocity();
    // The allowance fades by 2 per second, so one call brings it from 10 to 9.96.
    EXPECT_NEAR(pawn->addedTempMaxSpeed, 10.0f - 2.0f * dt, 1e-5f);
}

TEST_F(PawnSpeedTest, LateralDragIsStrongerWhileAcceleratingAndLiquidsBrake) {
    struct Case {
        bool accelerating;
        bool inLiquid;
        float vx, vz;
    };
    // Sideways speed falls from 10 to 8.8 while accelerating and to 9.6 otherwise. Forward speed
    // stays at 50 unless the pawn is in liquid, where it falls to 48.
    const std::vector<Case> cases = {
        {true, false, 10.0f * (1.0f - 6.0f * dt), 50.0f},
        {false, false, 10.0f * (1.0f - 2.0f * dt), 50.0f},
        {false, true, 10.0f * (1.0f - 2.0f * dt), 50.0f * (1.0f - 2.0f * dt)},
    };
    for (const Case& c : cases) {
        pawn->velocity = korvel::Vector3(10.0f, 0.0f, 50.0f);
        pawn->accelerating = c.accelerating;
        pawn->inLiquid = c.inLiquid;
        pawn->LimitVelocity();
        EXPECT_NEAR(pawn->velocity.x, c.vx, 1e-4f);
        EXPECT_NEAR(pawn->velocity.z, c.vz, 1e-4f);
    }
}

TEST_F(PawnSpeedTest, CheapModeFlattensTheVelocityAndRefusesDeath) {
    pawn->SwitchCheapMode(true);
    pawn->velocity = korvel::Vector3(10.0f, 5.0f, 50.0f);
    pawn->LimitVelocity();
    // The sideways and vertical parts are dropped, and the forward speed passes unchanged because
    // it is below the cap.
    EXPECT_EQ(pawn->velocity, korvel::Vector3(0.0f, 0.0f, 50.0f));
    pawn->Death(korvel::Vector3(0.0f), Pawn::DeathType::Explosion);
    EXPECT_FALSE(pawn->dead);
}

TEST_F(PawnSpeedTest, StartMovingKicksOnlyASlowPawn) {
    pawn->velocity.z = 5.0f;
    pawn->StartMoving();
    EXPECT_FLOAT_EQ(pawn->velocity.z, 25.0f);
    // At 25 the pawn counts as moving already, so repeated calls do not add up.
    pawn->StartMoving();
    EXPECT_FLOAT_EQ(pawn->velocity.z, 25.0f);
}

TEST_F(PawnSpeedTest, StartRacingOutsideTheGameplayStateDoesNothing) {
    // The fixture sets driving to true, so it has to be cleared for the check to mean anything.
    pawn->driving = false;
    pawn->StartRacing();
    pawn->StartRacing(0.1f);
    // Ten steps are 0.2 s, long enough for the start delayed by 0.1 s to have come due.
    Step(10);
    EXPECT_FALSE(pawn->driving);
}

}  // namespace
}  // namespace dashvale::testing
