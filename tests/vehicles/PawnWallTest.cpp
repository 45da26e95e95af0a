#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/RaceFlowFixture.h"
#include "korvel/core/Transform.h"
#include "korvel/physics/BoxCollider.h"
#include "korvel/physics/PhysicsWorld.h"
#include "korvel/physics/Rigidbody.h"
#include "props/Prop.h"
#include "track/Surface.h"
#include "vehicles/Pawn.h"

namespace dashvale::testing {
namespace {

constexpr int kWallLayer = 9;

/// The race flow's scene with physics: the player drives with a single wall ray, which points to its left,
/// at a wall prop standing just left of it.
class PawnWallTest : public RaceFlowTest {
protected:
    void SetUp() override {
        RaceFlowTest::SetUp();
        physics = std::make_unique<korvel::PhysicsWorld>(engine);
        logic().groundLayers = korvel::LayerBit(kWallLayer);
        player().wallHitRayCount = 1;
        // Only the player takes part: the opponents would stand in the wall.
        race().pawns = {&player()};
        korvel::GameObject* wall = engine.CreateGameObject("Wall");
        wall->layer = kWallLayer;
        wall->transform()->SetPosition(korvel::Vector3(-2.0f, 2.0f, 0.0f));
        wall->AddComponent<korvel::BoxCollider>()->SetSize(korvel::Vector3(1.0f, 10.0f, 20.0f));
        wall->AddComponent<Surface>();
        prop = wall->AddComponent<Prop>();
        Run(1);
        physics->SyncTransforms();
    }

    void TearDown() override {
        physics.reset();
        RaceFlowTest::TearDown();
    }

    std::unique_ptr<korvel::PhysicsWorld> physics;
    Prop* prop = nullptr;
};

TEST_F(PawnWallTest, AWallHitKeepsTheTangentialSpeedAndABreakingPropTakesThreeQuartersOfTheForwardSpeed) {
    struct Case {
        std::string label;
        bool broken;
        float vz;
    };
    const std::vector<Case> cases = {{"solid wall", false, 50.0f}, {"breaking prop", true, 12.5f}};
    for (const Case& c : cases) {
        prop->broken = c.broken;
        Pawn& pawn = player();
        pawn.physicsMode = Pawn::PhysicsMode::HalfPipe;
        pawn.grounded = true;
        pawn.position = korvel::Vector3(0.0f, 0.0f, 0.0f);
        pawn.pathLocalPosition = korvel::Vector3(0.0f);
        pawn.transform()->SetPositionAndRotation(korvel::Vector3(0.0f), korvel::math::Identity());
        // One step's travel is taken back so the contact happens at the spot the ray saw.
        pawn.velocity = korvel::Vector3(-3.0f, 0.0f, 50.0f);
        pawn.position -= pawn.velocity * korvel::Time::fixedDeltaTime;
        pawn.Pawn::FixedUpdate();  // the pawn's own step, without the player's controls after it
        EXPECT_NEAR(pawn.velocity.x, 5.0f, 1e-3f) << c.label;
        EXPECT_NEAR(pawn.velocity.z, c.vz, 1e-3f) << c.label;
    }
}

TEST_F(PawnWallTest, ALoosePropHitTwiceWithinHalfASecondIsLaunchedOnce) {
    korvel::Rigidbody* body = prop->gameObject()->AddComponent<korvel::Rigidbody>();
    body->SetUseGravity(false);
    prop->body = body;
    physics->SyncTransforms();
    Pawn& pawn = player();
    pawn.physicsMode = Pawn::PhysicsMode::HalfPipe;
    std::vector<float> nudges;
    for (int hit = 0; hit < 2; ++hit) {
        pawn.grounded = true;
        pawn.position = pawn.pathLocalPosition = korvel::Vector3(0.0f);
        pawn.transform()->SetPositionAndRotation(korvel::Vector3(0.0f), korvel::math::Identity());
        pawn.velocity = korvel::Vector3(0.0f);
        pawn.Pawn::FixedUpdate();  // the pawn's own step, without the player's controls after it
        nudges.push_back(pawn.velocity.x);
    }
    // The first hit pushes the pawn off the prop (the wall's normal is +x) and throws the prop upward.
    EXPECT_NEAR(nudges[0], 40.0f * korvel::Time::fixedDeltaTime, 1e-4f);
    EXPECT_FLOAT_EQ(nudges[1], 0.0f);
    EXPECT_GE(body->velocity().y, 10.0f - 4.0f);
    EXPECT_FLOAT_EQ(prop->timeSinceHitByPawn, korvel::Time::time);
}

}  // namespace
}  // namespace dashvale::testing
