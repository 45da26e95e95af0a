/*
 * Checks how rigid bodies move when engine frames drive the physics: gravity, switching between
 * kinematic and dynamic, teleports, template copies, compound shapes, spin limits, sleep and
 * interpolation. The tests on the shared fixture create objects with its helpers, advance time
 * with Simulate and compare transforms with motion worked out by hand. The last test builds its
 * own engine and world, because it has to end the world while the engine lives on.
 */
#include "PhysicsFixture.h"

namespace korvel::testing {
namespace {

class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, GravityIsTheDefaultAndCanBeSwitchedOffPerBody) {
    EXPECT_EQ(physics.gravity(), Vector3(0.0f, -9.81f, 0.0f));
    GameObject* falling = Ball("falling", Vector3(0, 10, 0), 0.5f);
    AddBody(falling);
    GameObject* floating = Ball("floating", Vector3(5, 10, 0), 0.5f);
    AddBody(floating)->SetUseGravity(false);
    Simulate(1.0f);
    // Stepwise integration drifts from the closed formula: with 0.02 s steps, a fall of 1 s can
    // differ by about 9.81 * 0.02 / 2 = 0.1, which the tolerance of 0.15 allows for.
    EXPECT_NEAR(falling->transform()->position().y, 10.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(floating->transform()->position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(falling->GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.05f);
}

TEST_F(BodyTest, SwitchingToDynamicHandsTheBodyToTheSimulation) {
    GameObject* carried = Ball("carried", Vector3(0, 10, 0), 0.5f);
    Rigidbody* body = AddBody(carried, 1.0f, true);
    Simulate(0.5f);
    EXPECT_EQ(carried->transform()->position().y, 10.0f) << "kinematic: only its transform moves it";

    body->SetKinematic(false);
    body->SetVelocity(Vector3(3, 0, 0));
    Simulate(0.5f);
    // Half a second of free fall is 0.5 * 9.81 * 0.25 = 1.23 units, so y ends near 8.77, while x
    // covers 3 * 0.5 = 1.5.
    EXPECT_LT(carried->transform()->position().y, 9.0f);
    EXPECT_NEAR(carried->transform()->position().x, 1.5f, 0.05f);

    // The body is still moving in x and y at this point, so the exact match below shows that the
    // switch stops it at once.
    body->SetKinematic(true);
    const Vector3 held = carried->transform()->position();
    Simulate(0.5f);
    EXPECT_EQ(carried->transform()->position(), held);
}

TEST_F(BodyTest, MovingADynamicBodysTransformTeleportsIt) {
    GameObject* ball = Ball("ball", Vector3(0, 10, 0), 0.5f);
    AddBody(ball);
    Simulate(0.2f);
    ball->transform()->SetPosition(Vector3(50, 10, 0));
    Simulate(Time::fixedDeltaTime);
    // Only x is compared, since gravity keeps pulling y down.
    EXPECT_NEAR(ball->transform()->position().x, 50.0f, 1e-3f);
}

TEST_F(BodyTest, CopiesOfATemplateSimulateOnTheirOwn) {
    GameObject* prototype = engine.CreateTemplate("crate");
    prototype->AddComponent<BoxCollider>();
    prototype->AddComponent<Rigidbody>()->SetMass(3.0f);
    // The slab's top is at y = 0, so the unit crates come to rest with their centres at 0.5.
    Box("floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));

    GameObject* high = engine.Instantiate(prototype, Vector3(-5, 8, 0), math::Identity());
    GameObject* low = engine.Instantiate(prototype, Vector3(5, 2, 0), math::Identity());
    EXPECT_EQ(physics.bodyCount(), 2u) << "the template itself is never simulated";
    // In 0.4 s both fall about 0.8 units, to roughly 7.2 and 1.2, which is still clear of the
    // floor.
    Simulate(0.4f);
    EXPECT_GT(high->transform()->position().y, 5.0f);
    EXPECT_LT(low->transform()->position().y, 1.5f);
    EXPECT_EQ(high->GetComponent<Rigidbody>()->mass(), 3.0f);
    Simulate(3.0f);
    EXPECT_NEAR(high->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(low->transform()->position().y, 0.5f, 0.03f);
}

TEST_F(BodyTest, ChildShapesMakeOneBodyWhoseCentreOfMassFollowsThem) {
    GameObject* dumbbell = engine.CreateGameObject("dumbbell");
    dumbbell->transform()->SetPosition(Vector3(0, 10, 0));
    Rigidbody* body = AddBody(dumbbell);
    body->SetUseGravity(false);
    // Drag would slow the spin and leave the half turn below short.
    body->SetAngularDrag(0.0f);
    for (float x : {1.0f, 3.0f}) {
        GameObject* end = engine.CreateGameObject("end", dumbbell->transform());
        end->transform()->SetLocalPosition(Vector3(x, 0, 0));
        end->AddComponent<SphereCollider>()->SetRadius(0.5f);
    }
    // Two equal balls at x = 1 and x = 3 balance at x = 2 in the body's own space, although both
    // were added after the body.
    EXPECT_NEAR(glm::distance(body->centerOfMass(), Vector3(2, 0, 0)), 0.0f, 1e-4f);
    EXPECT_EQ(physics.colliderCount(), 2u);
    EXPECT_EQ(physics.Raycast(Vector3(3, 20, 0), Vector3(0, -1, 0))->rigidbody, body);

    // Spinning about the centre of mass keeps it in place while the object's origin swings round it.
    body->SetAngularVelocity(Vector3(0, 1, 0));
    // At 1 rad/s this is half a turn: the origin starts 2 units to one side of the centre at x = 2
    // and ends 2 units to the other side, at x = 4.
    Simulate(math::Pi);
    EXPECT_NEAR(glm::distance(body->worldCenterOfMass(), Vector3(2, 10, 0)), 0.0f, 0.05f);
    EXPECT_NEAR(glm::distance(dumbbell->transform()->position(), Vector3(4, 10, 0)), 0.0f, 0.1f);
}

TEST_F(BodyTest, AngularSpeedStaysWithinItsLimit) {
    GameObject* spinner = Ball("spinner", Vector3(0, 10, 0), 0.5f);
    Rigidbody* body = AddBody(spinner);
    body->SetUseGravity(false);
    body->SetMaxAngularVelocity(15.0f);
    body->SetAngularVelocity(Vector3(0, 40, 0));
    // Read before any step, so the setter itself must cut 40 down to 15. The torque then checks
    // that stepping holds the limit too.
    EXPECT_NEAR(glm::length(body->angularVelocity()), 15.0f, 1e-3f);
    body->AddTorque(Vector3(0, 1000, 0), Rigidbody::ForceMode::VelocityChange);
    Simulate(0.1f);
    EXPECT_NEAR(glm::length(body->angularVelocity()), 15.0f, 0.1f);
}

TEST_F(BodyTest, SleepingBodyStaysPutUntilWoken) {
    GameObject* ball = Ball("ball", Vector3(0, 10, 0), 0.5f);
    Rigidbody* body = AddBody(ball);
    body->Sleep();
    Simulate(0.5f);
    EXPECT_TRUE(body->IsSleeping());
    // Gravity is on and nothing supports the ball, so only sleep can keep it at exactly this
    // height.
    EXPECT_EQ(ball->transform()->position().y, 10.0f);
    body->WakeUp();
    Simulate(0.5f);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_LT(ball->transform()->position().y, 9.0f);
}

TEST_F(BodyTest, InterpolatedBodyIsDrawnBetweenItsLastTwoSteps) {
    GameObject* ball = Ball("ball", Vector3(0, 10, 0), 0.5f);
    Rigidbody* body = AddBody(ball);
    body->SetUseGravity(false);
    body->SetInterpolate(true);
    body->SetVelocity(Vector3(10, 0, 0));  // 0.2 units per step
    Simulate(0.2f);
    // Ten steps take the body to x = 2.0, but the drawn pose is one step behind at 1.8; the half
    // step below moves it to 1.9.
    const float afterSteps = ball->transform()->position().x;
    // Right after a step the drawn pose is the step before; half a step later it is halfway to the last one.
    engine.Frame(Time::fixedDeltaTime * 0.5);
    EXPECT_NEAR(ball->transform()->position().x, afterSteps + 0.1f, 1e-3f);
    EXPECT_NEAR(body->velocity().x, 10.0f, 1e-4f);
}

TEST(BodyWithoutWorld, KeepsItsSettingsWhenTheWorldGoesFirst) {
    Engine engine;
    auto world = std::make_unique<PhysicsWorld>(engine);
    GameObject* ball = engine.CreateGameObject("ball");
    ball->AddComponent<SphereCollider>();
    Rigidbody* body = ball->AddComponent<Rigidbody>();
    body->SetVelocity(Vector3(1, 2, 3));
    world.reset();
    // There is no world left to ask, so the body has to answer from what it holds itself.
    EXPECT_EQ(body->velocity(), Vector3(1, 2, 3));
    body->SetKinematic(true);
    EXPECT_TRUE(body->isKinematic());
    // Removing the object and running a frame must also work when there is no world to leave.
    engine.Destroy(ball);
    engine.Frame(0.02);
}

}  // namespace
}  // namespace korvel::testing
