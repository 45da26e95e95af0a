/*
 * Checks how the game camera frames the pawn: field of view, pitch, distance, shakes, transitions
 * and speed streaks, and how it keeps out of a solid prop. The player's own step is switched off,
 * so a test writes the pawn's state through Place() or directly, picks a framing with Enter(), and
 * steps the engine until the camera has settled or for a counted number of frames. Framings are
 * shared objects stored by state: what the camera writes into the current one stays in the store,
 * and a test's change to a stored one reaches the camera.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "korvel/core/Log.h"
#include "korvel/physics/BoxCollider.h"
#include "korvel/physics/PhysicsWorld.h"
#include "korvel/render/Camera.h"
#include "korvel/render/ParticleSystem.h"
#include "korvel/render/Shader.h"
#include "props/Prop.h"
#include "racers/Player.h"
#include "track/Surface.h"
#include "vehicles/GameCamera.h"
#include "vehicles/PawnTestContext.h"
#include "world/BackgroundProps.h"

namespace dashvale::testing {
namespace {

using korvel::Vector3;
using State = GameLogic::GameState;
namespace math = korvel::math;

constexpr float kBaseSpeed = 40.0f;
constexpr float kTempBoost = 10.0f;
constexpr float kTopSpeed = kBaseSpeed + 30.0f + kTempBoost;  // base + the tuning's downhill maximum + boost

/// A straight pipe along +z with a still player on it (its own step is switched off, so the test places it)
/// and a camera with framings of its own, so authored tuning never moves these numbers.
class GameCameraTest : public PawnTest {
protected:
    void SetUp() override {
        PawnTest::SetUp();
        BuildChain(6);
        player = &Spawn<Player>(50.0f);
        player->SetEnabled(false);
        player->baseMaxSpeed = kBaseSpeed;
        player->addedTempMaxSpeed = kTempBoost;
        player->velocity.z = kBaseSpeed;

        korvel::GameObject* object = engine.CreateGameObject("Camera");
        eye = object->AddComponent<korvel::Camera>();
        cam = object->AddComponent<GameCamera>();
        // The argument order differs from CameraOrientation's: field of view first, offset last
        // and optional.
        auto framing = [](float fov, Vector3 rotation, float distance, Vector3 offset = Vector3(0.0f)) {
            return std::make_shared<CameraOrientation>(offset, rotation, distance, fov);
        };
        // GameOver and DailyReward have no entry: one test adds a framing for GameOver, another
        // relies on DailyReward having none.
        cam->cameraOrientations = {
            {State::MainMenu, framing(40.0f, Vector3(10.0f, 180.0f, 0.0f), 10.0f, Vector3(0.0f, -2.0f, 0.0f))},
            {State::Gameplay, framing(70.0f, Vector3(51.0f, 0.0f, 0.0f), 8.0f)},
            {State::LevelComplete, framing(50.0f, Vector3(15.0f, 170.0f, 0.0f), 12.0f)},
            {State::Shop, framing(35.0f, Vector3(5.0f, 200.0f, 0.0f), 6.0f)},
        };
        cam->bonusLevelFinishOrientation = framing(60.0f, Vector3(30.0f, 180.0f, 0.0f), 18.0f);
        streaks = engine.CreateGameObject("Streaks", object->transform())->AddComponent<korvel::ParticleSystem>();
        streaks->main.playOnAwake = false;
        streaks->main.startSize = korvel::MinMaxCurve(0.1f, 0.3f);
        streaks->trails.enabled = true;
        cam->speedParticles = streaks;
        // Comes after the framings are filled in, since the state change looks its framing up
        // among them.
        cam->GameStateChanged(State::MainMenu);
        Place(50.0f, Vector3(0.0f));
    }

    void TearDown() override {
        // The time scale and the shader globals belong to the whole process, so a test that
        // changed them would otherwise leak into the next.
        korvel::Time::timeScale = 1.0f;
        korvel::Shader::ResetGlobals();
        PawnTest::TearDown();
    }

    /// Puts the player's path frame at track distance `z` and the pawn at `local` in it.
    void Place(float z, const Vector3& local, Pawn::PhysicsMode mode = Pawn::PhysicsMode::HalfPipe) {
        // The pawn's own transform is left alone: the camera follows the path frame and the pawn's
        // place in it. The pawn's step, which is off here, can't keep these fields in agreement,
        // so they are set together.
        player->position.z = z;
        player->pathLocalPosition = local;
        player->physicsMode = mode;
        const auto [point, rotation] = track->GetPointAtPosition(z);
        player->pathSpace->SetPositionAndRotation(point, rotation);
    }

    void Enter(State next) { cam->GameStateChanged(next); }

    /// Long enough for every smoothing of the camera to settle.
    void Settle() { Step(200); }

    // DeltaAngle turns an angle given as 0 to 360 into a signed one, so a camera looking 20
    // degrees up reads -20 rather than 340.
    float Pitch() const { return math::DeltaAngle(0.0f, cam->transform()->eulerAngles().x); }

    /// The camera's point and the corners of its near plane: what must stay out of a prop for the view never
    /// to show the prop's inside.
    std::vector<Vector3> ViewPoints() const {
        std::vector<Vector3> points = {cam->transform()->position()};
        for (float x : {0.0f, 1.0f}) {
            for (float y : {0.0f, 1.0f}) points.push_back(eye->ViewportToWorldPoint(Vector3(x, y, eye->nearClipPlane)));
        }
        return points;
    }

    // Borrowed: SetUp() makes all four through the engine and the fixture deletes none. The eye
    // and the GameCamera sit on one object, with the streaks on a child of it.
    Player* player = nullptr;
    korvel::Camera* eye = nullptr;
    GameCamera* cam = nullptr;
    korvel::ParticleSystem* streaks = nullptr;
};

TEST_F(GameCameraTest, FieldOfViewWidensWithSpeedOnlyWhileRacing) {
    // Speed counts from base 40 to top 80: the half-way case runs at 60 and expects 105, and
    // speeds outside the range are held at its ends, so 10 looks like 40 and 130 like 80.
    struct Case {
        const char* name;
        State state;
        float speed;
        float fov;
    } cases[] = {
        {"base speed", State::Gameplay, kBaseSpeed, GameCamera::DEFAULT_FOV},
        {"slower than base", State::Gameplay, 10.0f, GameCamera::DEFAULT_FOV},
        {"half way to the top", State::Gameplay, (kBaseSpeed + kTopSpeed) * 0.5f, 105.0f},
        {"top speed with boost", State::Gameplay, kTopSpeed, GameCamera::BOOST_FOV},
        {"beyond the top", State::Gameplay, kTopSpeed + 50.0f, GameCamera::BOOST_FOV},
        {"game over still races", State::GameOver, kTopSpeed, GameCamera::BOOST_FOV},
        {"menu keeps its framing", State::MainMenu, kTopSpeed, 40.0f},
    };
    // The fixture has no framing for GameOver, and a state without one would keep the framing of
    // the state before.
    cam->cameraOrientations[State::GameOver] = std::make_shared<CameraOrientation>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enter(c.state);
        player->velocity.z = c.speed;
        Settle();
        EXPECT_NEAR(cam->currentOrientation->fieldOfView, c.fov, 1e-3f);
        EXPECT_NEAR(eye->fieldOfView, c.fov, 1e-2f);
    }
}

TEST_F(GameCameraTest, PitchAndLookAtPointFollowTheHeightInThePipe) {
    auto* floor = engine.CreateGameObject("Floor")->AddComponent<Surface>();
    // In the pipe the pitch runs from 20 at the floor to -20 at height 32, so height 28 gives 20 -
    // 40 * 28 / 32 = -15. The drop starts above height 16 and reaches -5 at the ceiling: -5 * (28
    // - 16) / 16 = -3.75. Standing on a floor object, or having left one, counts as being on the
    // floor at whatever height. The Gameplay framing's own 51 degrees shows in none of the rows.
    struct Case {
        const char* name;
        float height;
        Pawn::PhysicsMode mode;
        bool onFloorObject;
        bool leftFloorObject;
        float pitch;
        float drop;
    } cases[] = {
        {"pipe floor", 0.0f, Pawn::PhysicsMode::HalfPipe, false, false, 20.0f, 0.0f},
        {"half way up the wall", 16.0f, Pawn::PhysicsMode::HalfPipe, false, false, 0.0f, 0.0f},
        {"ceiling", 32.0f, Pawn::PhysicsMode::HalfPipe, false, false, -20.0f, -5.0f},
        {"falling near the ceiling", 28.0f, Pawn::PhysicsMode::Normal, false, false, -15.0f, -3.75f},
        {"raised floor object", 20.0f, Pawn::PhysicsMode::Normal, true, false, 20.0f, 0.0f},
        {"flying off a floor object", 28.0f, Pawn::PhysicsMode::Normal, false, true, 20.0f, 0.0f},
    };
    Enter(State::Gameplay);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place(50.0f, Vector3(0.0f, c.height, 0.0f), c.mode);
        player->grounded = c.onFloorObject;
        player->floorObject = c.onFloorObject ? floor : nullptr;
        player->fallenFromFloorObject = c.leftFloorObject;
        Settle();
        EXPECT_NEAR(Pitch(), c.pitch, 1e-2f);
        EXPECT_NEAR(cam->yOffset, c.drop, 1e-3f);
        // No vehicle, so no seat height: the look-at point is 4 above the pawn, dropped near the ceiling.
        EXPECT_NEAR(cam->targetPosition.y, c.height + 4.0f + c.drop, 1e-2f);
    }
}

TEST_F(GameCameraTest, EachStateTakesItsFramingAndGlidesToIt) {
    auto tab = std::make_shared<CameraOrientation>(Vector3(0.0f), Vector3(0.0f, 90.0f, 0.0f), 5.0f, 30.0f);
    struct Case {
        const char* name;
        State state;
        Track::TrackType trackType;
        bool shopTab;
        float fov;
        float distance;
    } cases[] = {
        {"main menu", State::MainMenu, Track::TrackType::Normal, false, 40.0f, 10.0f},
        {"results", State::LevelComplete, Track::TrackType::Normal, false, 50.0f, 12.0f},
        {"results after a bonus track", State::LevelComplete, Track::TrackType::Bonus, false, 60.0f, 18.0f},
        {"shop without a tab", State::Shop, Track::TrackType::Normal, false, 35.0f, 6.0f},
        {"shop tab", State::Shop, Track::TrackType::Normal, true, 30.0f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enter(State::MainMenu);
        // Glides start from the settled menu, field of view 40 and distance 10. The first row ends
        // there too, so it has no change of field of view to check.
        Settle();
        const float fromFov = eye->fieldOfView;
        track->type = c.trackType;
        cam->shopTabOrientation = c.shopTab ? tab : nullptr;
        Enter(c.state);
        EXPECT_EQ(cam->state, c.state);
        EXPECT_FLOAT_EQ(cam->currentOrientation->fieldOfView, c.fov);
        Step(1);
        // A glide, not a cut: one step moves part of the way.
        if (c.fov != fromFov) {
            EXPECT_GT(std::fabs(eye->fieldOfView - fromFov), 0.0f);
            // More than half the way must be left after one step: gliding from 40 to 60, the eye
            // has to be still more than 10 away.
            EXPECT_GT(std::fabs(eye->fieldOfView - c.fov), std::fabs(c.fov - fromFov) * 0.5f);
        }
        Settle();
        EXPECT_NEAR(eye->fieldOfView, c.fov, 1e-2f);
        EXPECT_NEAR(cam->distance, c.distance, 1e-2f);
    }
}

TEST_F(GameCameraTest, AStateWithoutAFramingKeepsTheOldOneAndSaysSo) {
    const GameCamera::OrientationPtr before = cam->currentOrientation;
    Enter(State::DailyReward);
    // The same object, not merely an equal one: a missing framing leaves the pointer alone while
    // the state itself still moves on.
    EXPECT_EQ(cam->currentOrientation, before);
    EXPECT_EQ(cam->state, State::DailyReward);
    EXPECT_TRUE(log.Contains(korvel::LogLevel::Error, "DailyReward"));
    Step(5);  // and the camera keeps working
}

TEST_F(GameCameraTest, RaceWritesReachTheStoredGameplayFraming) {
    Enter(State::Gameplay);
    player->velocity.z = kTopSpeed;
    Step(3);
    Enter(State::MainMenu);
    // The current framing is the stored object and not a copy, so the widening done during the
    // race stays in the Gameplay entry after the state is left. The menu's entry keeps its 40.
    EXPECT_FLOAT_EQ(cam->cameraOrientations[State::Gameplay]->fieldOfView, GameCamera::BOOST_FOV);
    EXPECT_FLOAT_EQ(cam->cameraOrientations[State::MainMenu]->fieldOfView, 40.0f);
}

TEST_F(GameCameraTest, ShakeStaysWithinItsPowersAndDecaysToNothing) {
    struct Case {
        float duration;
        float position;
        float rotation;
    } cases[] = {{0.5f, 0.3f, 15.0f}, {0.8f, 0.1f, 5.0f}, {0.2f, 0.2f, 10.0f}, {0.0f, 0.3f, 15.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        cam->Shake(c.duration, c.position, c.rotation);
        float largest = 0.0f;
        // The duration in steps of 0.02 seconds, plus slack because segments end on whole frames:
        // about 25 for 0.5 seconds, and two more for each segment. A zero duration gets the slack
        // alone.
        const int frames = static_cast<int>(c.duration / 0.02f) + 2 * GameCamera::SHAKE_SEGMENTS;
        for (int i = 0; i < frames; ++i) {
            Step(1);
            largest = std::max(largest, math::Magnitude(cam->shakeOffset));
            EXPECT_LE(math::Magnitude(cam->shakeOffset), c.position + 1e-5f);
            EXPECT_LE(std::fabs(cam->shakeRot.z), c.rotation + 1e-4f);
        }
        if (c.duration > 0.0f) {
            EXPECT_GT(largest, 0.0f);
        }
        EXPECT_FALSE(cam->shakeSequence.IsRunning());
        EXPECT_EQ(cam->shakeOffset, Vector3(0.0f));
        EXPECT_EQ(cam->shakeRot, Vector3(0.0f));
    }
}

TEST_F(GameCameraTest, AZeroLengthShakeTakesOneFramePerSegment) {
    cam->Shake(0.0f, 0.3f, 15.0f);
    // With no time to spend, a segment still uses up one frame, so the sequence is running after
    // all but the last step and stops on that one.
    Step(GameCamera::SHAKE_SEGMENTS - 1);
    EXPECT_TRUE(cam->shakeSequence.IsRunning());
    Step(1);
    EXPECT_FALSE(cam->shakeSequence.IsRunning());
    EXPECT_EQ(cam->shakeOffset, Vector3(0.0f));
}

TEST_F(GameCameraTest, ANewShakeTakesOverFromWhereTheOldOneWas) {
    cam->Shake(2.0f, 0.5f, 10.0f);
    Step(7);
    const Vector3 left = cam->shakeOffset;
    ASSERT_GT(math::Magnitude(left), 0.0f);
    cam->Shake(0.2f, 0.1f, 5.0f);
    EXPECT_EQ(cam->shakeOffset, left);
    Step(1);
    // The old offset lies within 0.5 of rest and the new shake stays within 0.1, so even in
    // opposite directions they are at most 0.6 apart.
    EXPECT_LT(math::Distance(cam->shakeOffset, left), 0.5f + 0.1f);
    // Long before the first shake would have ended, the second has and the camera is at rest.
    Step(30);
    EXPECT_FALSE(cam->shakeSequence.IsRunning());
    EXPECT_EQ(cam->shakeOffset, Vector3(0.0f));
}

TEST_F(GameCameraTest, TheCameraFollowsThePathFrameWhileThePawnIsDead) {
    Enter(State::Gameplay);
    player->dead = true;
    player->transform()->SetPosition(Vector3(60.0f, -40.0f, 90.0f));  // the wreck tumbles away
    for (float z : {50.0f, 30.0f}) {  // and the respawn glide carries the path frame back
        Place(z, Vector3(2.0f, 0.0f, 0.0f));
        Settle();
        // The look-at point takes 0.9 of the pawn's sideways place in the path frame, 1.8 here;
        // the wreck at x 60 has no say.
        EXPECT_NEAR(cam->targetPosition.x, 0.9f * 2.0f, 1e-2f);
        EXPECT_NEAR(cam->targetPosition.z, z, 1e-3f);
    }
}

TEST_F(GameCameraTest, PlacementFramesFromTheFrontMovesTheSceneryAndTellsTheShaders) {
    auto* scenery = engine.CreateGameObject("Background")->AddComponent<BackgroundProps>();
    scenery->transform()->SetPosition(Vector3(5.0f, -7.0f, 0.0f));
    cam->cameraOrientations[State::MainMenu]->rotation = Vector3(0.0f, 150.0f, 4.0f);
    Settle();
    const Vector3 at = cam->transform()->position();
    // Yaw 150 looks back at the pawn: the camera stands ahead of the look-at point, 2 below it (the offset).
    const Vector3 fromTarget = at - cam->targetPosition;
    // Taking the framing's offset off leaves its distance of 10. With yaw 150 about 0.87 of that
    // lies along z, so the camera stands some 8.7 ahead, which the next check asks to be over 8.
    EXPECT_NEAR(math::Magnitude(fromTarget - Vector3(0.0f, -2.0f, 0.0f)), 10.0f, 1e-2f);
    EXPECT_GT(fromTarget.z, 8.0f);
    EXPECT_NEAR(fromTarget.y, -2.0f, 1e-2f);
    const Vector3 sceneryAt = scenery->transform()->position();
    EXPECT_FLOAT_EQ(sceneryAt.x, 5.0f);
    EXPECT_FLOAT_EQ(sceneryAt.y, -7.0f);
    EXPECT_FLOAT_EQ(sceneryAt.z, at.z);
    EXPECT_NEAR(korvel::Shader::GetGlobalFloat("_CameraYaw"), 150.0f, 1e-2f);
    EXPECT_NEAR(korvel::Shader::GetGlobalFloat("_CameraRoll"), 4.0f, 1e-2f);
}

TEST_F(GameCameraTest, SpeedStreaksGrowWithSpeedAndRideThePipeMiddle) {
    struct Case {
        // The rate is 5 + 125 * fraction, so 36.25 at a quarter, and the trail 0.3 * fraction, so
        // 0.075.
        float fraction;
        float rate;
        float trail;
        float alpha;
    } cases[] = {{0.0f, 5.0f, 0.0f, 0.0f}, {0.25f, 36.25f, 0.075f, 0.5f}, {1.0f, 130.0f, 0.3f, 1.0f}};
    Enter(State::Gameplay);
    Step(1);
    ASSERT_TRUE(streaks->isEmitting());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        player->velocity.z = math::Lerp(kBaseSpeed, kTopSpeed, c.fraction);
        Step(20);  // repeated steps must not compound the size
        const float size = math::Lerp(0.1f, 1.0f, c.fraction);
        EXPECT_NEAR(streaks->main.startSize.constantMin, 0.1f * size, 1e-5f);
        EXPECT_NEAR(streaks->main.startSize.constantMax, 0.3f * size, 1e-5f);
        EXPECT_NEAR(streaks->emission.rateOverTime.constant(), c.rate, 1e-3f);
        EXPECT_NEAR(streaks->trails.lifetime, c.trail, 1e-5f);
        EXPECT_NEAR(streaks->main.startColor.color().a, c.alpha, 1e-5f);
        // 16 is half the pipe's height of 32, and 50 is the pawn's track distance.
        EXPECT_NEAR(math::Distance(streaks->transform()->position(), Vector3(0.0f, 16.0f, 50.0f)), 0.0f, 1e-3f);
    }
    cam->StopSpeedParticles();
    player->velocity.z = kBaseSpeed;
    Step(5);
    EXPECT_FALSE(streaks->isEmitting());
    // Once stopped, the streaks are no longer updated: base speed would have set the rate to 5.
    EXPECT_NEAR(streaks->emission.rateOverTime.constant(), 130.0f, 1e-3f);
}

TEST_F(GameCameraTest, ASolidPropAcrossTheViewDrawsTheCameraInSmoothlyAndLetsItOutAgain) {
    // Made before the block's collider, and local to the test, so it is gone before TearDown()
    // runs.
    korvel::PhysicsWorld physics(engine);
    // A block across the pipe at the camera's height, its underside above the look-at point: driving under
    // it, the camera would fly straight through it.
    const Vector3 blockAt(0.0f, 10.0f, 100.0f);
    const Vector3 blockHalf(6.0f, 2.0f, 2.0f);
    korvel::GameObject* block = engine.CreateGameObject("Block");
    block->layer = Prop::LAYER;
    block->transform()->SetPosition(blockAt);
    block->AddComponent<korvel::BoxCollider>()->SetSize(blockHalf * 2.0f);
    // The block isn't turned, so a subtraction gives the local point. Lying beyond the half extent
    // on a single axis is enough to be outside; a point right on a face counts as inside.
    auto outside = [&](const Vector3& point) {
        const Vector3 local = point - blockAt;
        return std::fabs(local.x) > blockHalf.x || std::fabs(local.y) > blockHalf.y || std::fabs(local.z) > blockHalf.z;
    };

    Enter(State::Gameplay);
    Place(40.0f, Vector3(0.0f));
    Settle();
    // Measured with the block's near face at z 98, far ahead of the pawn at 40, so this is the
    // undisturbed distance to compare with.
    const float full = cam->distance;
    float previous = full;
    float nearest = full;
    float largestStep = 0.0f;
    for (float z = 40.0f; z <= 160.0f; z += 2.0f) {  // at 100 units a second
        SCOPED_TRACE(z);
        Place(z, Vector3(0.0f));
        Step(1);
        for (const Vector3& point : ViewPoints()) EXPECT_TRUE(outside(point));
        // Drawn in only along its line of view, so never off it, into the floor or the walls.
        const Vector3 pivot = cam->targetPosition + cam->offset;
        const float drawn = math::Distance(cam->transform()->position(), pivot);
        // The point the same distance straight back from the pivot along the view; the camera has
        // to coincide with it.
        const Vector3 onLine = pivot + cam->transform()->rotation() * Vector3(0.0f, 0.0f, -drawn);
        EXPECT_LT(math::Distance(cam->transform()->position(), onLine), 1e-3f);
        largestStep = std::max(largestStep, std::fabs(drawn - previous));
        nearest = std::min(nearest, drawn);
        previous = drawn;
    }
    EXPECT_LT(nearest, full - 2.0f);  // it did have to come in
    EXPECT_LT(largestStep, 1.2f);     // and glided in, where a cut would jump by three units
    Settle();
    EXPECT_NEAR(math::Distance(cam->transform()->position(), cam->targetPosition + cam->offset), full, 1e-2f);
}

TEST_F(GameCameraTest, AnAnchoredFramingFollowsItsNodeInsteadOfThePlayer) {
    korvel::Transform* anchor = engine.CreateGameObject("Showcase")->transform();
    anchor->SetPosition(Vector3(3.0f, 20.0f, 100.0f));
    cam->cameraOrientations[State::Shop]->transform = anchor;
    Enter(State::Shop);
    Settle();
    // The anchor's exact position, without the 4 units that are added above a pawn.
    EXPECT_LT(math::Distance(cam->targetPosition, anchor->position()), 1e-3f);
}

TEST_F(GameCameraTest, TransitionsRunOnRealTimeEvenWithTheClockStopped) {
    struct Case {
        const char* name;
        bool open;
        Vector3 from;
        Vector3 to;
    } cases[] = {
        {"open", true, Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f)},
        {"close", false, Vector3(0.0f), Vector3(0.0f, 10.0f, 0.0f)},
    };
    korvel::Time::timeScale = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open ? cam->OpenGameTransition() : cam->CloseGameTransition();
        EXPECT_EQ(cam->animationOffset, c.from);
        // Five steps of 0.02 seconds make 0.1, which is within the opening delay; the 60 below
        // carry either transition to its end.
        Step(5);
        if (c.open) {
            EXPECT_EQ(cam->animationOffset, c.from);  // still in the opening delay
        }
        Step(60);
        EXPECT_LT(math::Distance(cam->animationOffset, c.to), 1e-4f);
        EXPECT_FALSE(cam->transitionSequence.IsRunning());
    }
}

}  // namespace
}  // namespace dashvale::testing
