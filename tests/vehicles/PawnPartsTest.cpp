/*
 * Checks the moving parts of a vehicle one at a time: which collision feedback answers an impact,
 * how a wheel hangs, spins and steers, and how a googly pupil moves inside its eye. The tests call
 * the update methods directly with a time step of 0.02 s instead of running engine frames, so a
 * number of steps is a known stretch of time. Wheels read throttle, ground contact, speed and
 * steering from a pawn that reaches them through PawnSkin::Setup. Several tables reuse one wheel
 * or eye, so each row starts from the state the row before left behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "korvel/core/Engine.h"
#include "korvel/core/Transform.h"
#include "korvel/render/MeshRenderer.h"
#include "vehicles/ExtendedRigidbody.h"
#include "vehicles/GooglyEye.h"
#include "vehicles/Pawn.h"
#include "vehicles/PawnSkin.h"
#include "vehicles/Wheel.h"

namespace dashvale::testing {
namespace {

using Feedback = ExtendedRigidbody::CollisionFeedback;

// Fills in only the name and the bounds, which are what the range check and the lookup tests need.
Feedback Range(float minImpact, float maxImpact, std::string name = {}) {
    Feedback set;
    set.Name = std::move(name);
    set.minImpact = minImpact;
    set.maxImpact = maxImpact;
    return set;
}

struct ImpactCase {
    float minImpact, maxImpact, force;
    bool within;
};

class ImpactRangeTable : public ::testing::TestWithParam<ImpactCase> {};

// Both ends are open: 0..5 rejects 5 and 2..5 rejects 2. With 0..0 no force could lie strictly
// between the bounds, yet that pair accepts everything, even a force of 0. The -1..0 row accepts 3
// as well, so a lower bound below zero catches all in the same way.
TEST_P(ImpactRangeTable, BoundsAreExclusiveAndZeroesCatchAll) {
    const ImpactCase& c = GetParam();
    EXPECT_EQ(ExtendedRigidbody::ImpactForceWithinRange(Range(c.minImpact, c.maxImpact), c.force), c.within)
        << c.minImpact << ".." << c.maxImpact << " at " << c.force;
}

INSTANTIATE_TEST_SUITE_P(Ranges, ImpactRangeTable,
                         ::testing::Values(ImpactCase{0.0f, 5.0f, 2.0f, true}, ImpactCase{0.0f, 5.0f, 5.0f, false},
                                           ImpactCase{2.0f, 5.0f, 2.0f, false}, ImpactCase{2.0f, 5.0f, 0.5f, false},
                                           ImpactCase{0.0f, 0.0f, 0.0f, true}, ImpactCase{0.0f, 0.0f, 900.0f, true},
                                           ImpactCase{-1.0f, 0.0f, 3.0f, true}, ImpactCase{5.0f, 50.0f, 60.0f, false}));

TEST(ExtendedRigidbodyTest, FirstMatchingSetAnswersAlone) {
    korvel::Engine engine;
    ExtendedRigidbody& feedback = *engine.CreateGameObject("Crate")->AddComponent<ExtendedRigidbody>();
    // Order decides. A force of 3 fits both "soft" and "any" and gets "soft", being first. A force
    // of 5 fits neither "soft" nor "hard", since both exclude their shared bound, and falls
    // through to "any". The catch-all must therefore stay last.
    feedback.collisionSets = {Range(0.0f, 5.0f, "soft"), Range(5.0f, 20.0f, "hard"), Range(0.0f, 0.0f, "any")};
    const struct {
        float force;
        const char* set;
    } cases[] = {{3.0f, "soft"}, {10.0f, "hard"}, {5.0f, "any"}, {25.0f, "any"}};
    for (const auto& c : cases) {
        const Feedback* found = feedback.FindFeedback(c.force);
        ASSERT_NE(found, nullptr) << c.force;
        EXPECT_EQ(found->Name, c.set) << c.force;
    }
    // Without the catch-all a force of 25 lies above both remaining ranges, and the lookup answers
    // null.
    feedback.collisionSets.pop_back();
    EXPECT_EQ(feedback.FindFeedback(25.0f), nullptr);
}

/// A wheel on a vehicle worn by a pawn that never runs its own hooks.
class WheelTest : public ::testing::Test {
protected:
    // Order matters here: the holder is switched off before the pawn is added beneath it, and the
    // wheel is in skin->wheels before Setup hands the pawn over.
    void SetUp() override {
        korvel::GameObject* holder = engine.CreateGameObject("Holder");
        holder->SetActive(false);  // the pawn's hooks stay silent: only its fields are read
        pawn = engine.CreateGameObject("Pawn", holder->transform())->AddComponent<Pawn>();
        skin = engine.CreateGameObject("Vehicle")->AddComponent<PawnSkin>();
        korvel::GameObject* node = engine.CreateGameObject("Wheel", skin->transform());
        wheel = node->AddComponent<Wheel>();
        wheel->radius = 0.3f;
        wheel->wheelTransform = engine.CreateGameObject("Mesh", node->transform())->transform();
        skin->wheels.emplace_back(wheel);
        skin->Setup(pawn, nullptr);
    }

    void Step(int steps, float dt = 0.02f) {
        for (int i = 0; i < steps; ++i) wheel->UpdateGraphics(dt);
    }

    korvel::Engine engine;
    Pawn* pawn = nullptr;
    PawnSkin* skin = nullptr;
    Wheel* wheel = nullptr;
};

TEST_F(WheelTest, SuspensionTargets) {
    const struct {
        const char* name;
        bool hit;
        float distance;
        float target;
    } cases[] = {
        {"in the air it hangs at its radius", false, 0.0f, 0.3f},
        {"ground at the rim sits at the node", true, 0.6f, 0.0f},
        {"nearer ground pushes it up", true, 0.4f, 0.2f},
        {"ground at the node raises it by its radius", true, 0.3f, 0.3f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(wheel->SuspensionTarget(c.hit ? &c.distance : nullptr), c.target, 1e-5f) << c.name;
    }
}

// A hundred steps are 2 s, enough for the eased height to come within 0.001 of its target. The ray
// must reach past the radius by RAY_EXTRA.
TEST_F(WheelTest, InTheAirTheWheelDriftsToItsRadius) {
    Step(100);
    EXPECT_NEAR(wheel->wheelTransform->localPosition().y, 0.3f, 1e-3f);
    EXPECT_FLOAT_EQ(wheel->rayLength, 0.3f + Wheel::RAY_EXTRA);
}

// Rolling turns the wheel by 25 degrees per s for each unit of forward speed: 20 gives 500 and -4
// gives -100. Throttle wins even off the ground, and without throttle the forward speed of 30
// counts for nothing in the air.
TEST_F(WheelTest, SpinFollowsThrottleGroundAndAir) {
    const struct {
        const char* name;
        bool accelerating, grounded;
        float forwardSpeed;
        float settledSpin;  ///< degrees per s
    } cases[] = {
        {"throttle drives it hard", true, false, 0.0f, Wheel::DRIVEN_SPIN},
        {"rolling on the ground follows the speed", false, true, 20.0f, 500.0f},
        {"rolling backwards spins backwards", false, true, -4.0f, -100.0f},
        {"in the air it winds down", false, false, 30.0f, 0.0f},
    };
    for (const auto& c : cases) {
        pawn->accelerating = c.accelerating;
        pawn->grounded = c.grounded;
        pawn->velocity.z = c.forwardSpeed;
        // 400 steps are 8 s, long enough for the spin to leave the previous row's value and settle
        // on its own.
        Step(400);
        EXPECT_NEAR(wheel->spinSpeed, c.settledSpin, 1.0f) << c.name;
        // The angle is kept within one turn either way, since spinning backwards makes it
        // negative.
        EXPECT_GE(wheel->spin, -360.0f) << c.name;
        EXPECT_LE(wheel->spin, 360.0f) << c.name;
    }
}

TEST_F(WheelTest, SteeringWheelsTurnWithThePawn) {
    wheel->turning = true;
    pawn->turnAmount = 25.0f;
    Step(1);
    // Steering turns the wheel's own node, not the mesh node below it. One step is enough to face
    // the full 25 degrees, so ahead.x is sin 25, about 0.423.
    const korvel::Vector3 ahead = wheel->transform()->localRotation() * korvel::Vector3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(ahead.x, std::sin(25.0f * korvel::math::Deg2Rad), 1e-4f);
}

TEST_F(WheelTest, AnUndrawnTyreKeepsItsSpinAndSettlesWhenNextPlaced) {
    auto* tyre = engine.CreateGameObject("Tyre", wheel->wheelTransform.Get())->AddComponent<korvel::MeshRenderer>();
    EXPECT_FALSE(wheel->Seen()) << "no frame has drawn it";
    EXPECT_EQ(wheel->look.Get(), tyre) << "the tyre under the mesh node is found";
    pawn->accelerating = true;
    const korvel::Quaternion turned = wheel->wheelTransform->localRotation();
    // Unseen updates advance only the spin speed; the mesh node's position and rotation must stay
    // exactly as they were.
    for (int i = 0; i < 100; ++i) wheel->UpdateUnseen(0.02f);
    EXPECT_NEAR(wheel->spinSpeed, Wheel::DRIVEN_SPIN, 1.0f) << "the spin still follows the throttle";
    EXPECT_EQ(wheel->wheelTransform->localPosition(), korvel::Vector3(0.0f)) << "nothing is placed unseen";
    EXPECT_EQ(wheel->wheelTransform->localRotation(), turned);
    // The first placed step after a spell unseen jumps straight to the target instead of easing
    // from 0, so the wheel does not visibly drop into place. The second step shows that it then
    // stays there.
    Step(1);
    EXPECT_FLOAT_EQ(wheel->wheelTransform->localPosition().y, 0.3f) << "in the air it hangs at its radius at once";
    Step(1);
    EXPECT_FLOAT_EQ(wheel->wheelTransform->localPosition().y, 0.3f);
}

class GooglyEyeTest : public ::testing::Test {
protected:
    // The pupil starts 0.05 in front of the socket. That depth is what the tests expect to
    // survive, as movement is confined to the x and y plane.
    void SetUp() override {
        korvel::GameObject* socket = engine.CreateGameObject("Eye");
        eye = socket->AddComponent<GooglyEye>();
        eye->space = socket->transform();
        eye->eye = engine.CreateGameObject("Pupil", socket->transform())->transform();
        eye->eye->SetLocalPosition(korvel::Vector3(0.0f, 0.0f, 0.05f));
    }

    korvel::Engine engine;
    GooglyEye* eye = nullptr;
};

TEST_F(GooglyEyeTest, PupilStaysInsideTheEyeAndKeepsItsDepth) {
    const struct {
        const char* name;
        korvel::Vector3 gravity, moved;
    } cases[] = {
        {"falls to the bottom", {0.0f, -9.81f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {"a hard shove sideways", {0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}},
        {"a jolt forward does not push it out of the face", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 3.0f}},
    };
    for (const auto& c : cases) {
        // The shove comes in the first step only; the other 199 let the pupil bounce and settle, 4
        // s in all.
        for (int i = 0; i < 200; ++i) eye->Wobble(c.gravity, i == 0 ? c.moved : korvel::Vector3(0.0f), 0.02f);
        const korvel::Vector3 at = eye->eye->localPosition();
        EXPECT_LE(std::hypot(at.x, at.y), eye->maxDistance + 1e-5f) << c.name;
        EXPECT_FLOAT_EQ(at.z, 0.05f) << c.name;
        EXPECT_FLOAT_EQ(eye->velocity.z, 0.0f) << c.name;
    }
}

TEST_F(GooglyEyeTest, BounceOffTheRimLosesSpeed) {
    eye->velocity = korvel::Vector3(0.0f, -50.0f, 0.0f);
    // At speed 50 one step of 0.02 s would carry the pupil a full unit down, so it meets the rim
    // and is held at maxDistance.
    eye->Wobble(korvel::Vector3(0.0f), korvel::Vector3(0.0f), 0.02f);
    EXPECT_NEAR(eye->eye->localPosition().y, -eye->maxDistance, 1e-5f);
    EXPECT_NEAR(eye->velocity.y, 50.0f * eye->bounciness, 1e-3f);  // reflected upwards, scaled
}

}  // namespace
}  // namespace dashvale::testing
