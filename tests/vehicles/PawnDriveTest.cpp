#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Time.h"
#include "korvel/physics/PhysicsSettings.h"
#include "korvel/physics/PhysicsWorld.h"
#include "props/Prop.h"
#include "racers/Player.h"
#include "startup/GameInitializer.h"
#include "track/FinishTrackPiece.h"
#include "track/PathNode.h"
#include "track/StartTrackPiece.h"
#include "track/TrackTestContext.h"
#include "vehicles/Pawn.h"
#include "world/World.h"

namespace dashvale::testing {
namespace {

/// Stands in for the player's controls: steers toward a fixed heading and keeps the throttle open, in the
/// order every driver uses after the pawn's own step.
class ScriptedDriver : public korvel::Component {
public:
    korvel::Ref<Pawn> pawn;
    float heading = 0.0f;

    void FixedUpdate() override {
        Pawn* driven = pawn.Get();
        if (!driven) return;
        driven->directionTarget = heading;
        driven->Accelerate(korvel::Time::fixedDeltaTime, 1.0f, false);
        driven->LimitVelocity();
    }
};

class PawnDriveTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        korvel::Time::fixedDeltaTime = 0.02f;
        world = AddTrackOnlyWorld();
    }

    void TearDown() override {
        GameInitializer::initialized = false;
        The::gameLogic = nullptr;
        The::world = nullptr;
        TrackTest::TearDown();
    }

    /// The catalogue's content of that name.
    korvel::Ref<TrackPieceContent> Named(const std::string& name) const {
        for (const korvel::Ref<TrackPieceContent>& content : resources->allContent->contents) {
            if (content && content->gameObject()->name == name) return content;
        }
        ADD_FAILURE() << "no content named " << name;
        return {};
    }

    World* world = nullptr;
};

TEST_F(PawnDriveTest, AScriptedDriverTakesThePlayerFromTheStartLineAcrossTheFinish) {
    UseOnly({});  // plain lanes: no holes for a driver that cannot steer around them
    world->track = &Build(0);
    Player* player = The::player.Get();
    ASSERT_NE(player, nullptr);
    player->AutoSetPositionInTrack(*track->startPiece, player->transform()->position());
    player->RefreshRaceProgress();
    ASSERT_TRUE(player->previousPathNode);
    EXPECT_LT(player->raceProgress, 0.05f);
    auto* driver = player->gameObject()->AddComponent<ScriptedDriver>();
    driver->pawn = player;
    player->driving = true;

    float lastProgress = player->raceProgress;
    int steps = 0;
    for (; steps < 4000 && !player->raceFinished; ++steps) {
        engine.Frame(korvel::Time::fixedDeltaTime);
        ASSERT_GE(player->raceProgress + 1e-6f, lastProgress) << "step " << steps;
        lastProgress = player->raceProgress;
    }
    EXPECT_TRUE(player->raceFinished) << "progress " << player->raceProgress;
    // No faster than the highest top speed the rules allow: the pawn really drove the whole length.
    const float fastest = player->GetAbsoluteMaxSpeed() * korvel::Time::fixedDeltaTime;
    EXPECT_GE(static_cast<float>(steps) * fastest, track->finishPiece->startTrackPosition) << "steps " << steps;
    EXPECT_FALSE(player->driving);
    EXPECT_FALSE(player->dead);
    EXPECT_GT(player->velocity.z, 50.0f);
    // Steady on the floor of the pipe, heading down the track, where the path frame puts it.
    EXPECT_TRUE(player->grounded);
    EXPECT_LE(std::abs(player->position.x), Pawn::SIDE_RAMP_START);
    const korvel::Vector3 onLine = player->pathSpace->position();
    EXPECT_LT(korvel::math::Distance(player->transform()->position(), onLine), 8.0f);
}

// Straight down the middle of a level made of one content: over a ramp that starts its hole the pawn flies
// across; into a hole with no ramp in the middle it falls, dies and comes back to race on to the finish.
TEST_F(PawnDriveTest, StraightDownTheMiddleARampCarriesThePawnOverAHoleAndAHoleWithoutOneKillsIt) {
    struct Case {
        const char* content;
        bool dies;
    } cases[] = {{"BigJumpGap", false}, {"RampOverHole", false}, {"VoidRampLeap", true}};
    // The race flow, live: the pawns find floors on the props' layer through it and it runs the respawns.
    GameInitializer::initialized = true;
    auto* logic = engine.CreateGameObject("GameLogic")->AddComponent<GameLogic>();
    logic->groundLayers = korvel::LayerBit(Prop::LAYER);
    engine.Frame(0.0);
    logic->currentGameState = GameLogic::GameState::Gameplay;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        auto physics = std::make_unique<korvel::PhysicsWorld>(engine);
        UseOnly({Named(c.content)});
        world->track = &Build(0);
        Player* player = The::player.Get();
        ASSERT_NE(player, nullptr);
        player->AutoSetPositionInTrack(*track->startPiece, player->transform()->position());
        player->position.x = 0.0f;
        auto* driver = player->gameObject()->AddComponent<ScriptedDriver>();
        driver->pawn = player;
        player->driving = true;
        bool died = false, cameBack = false;
        for (int steps = 0; steps < 6000 && !player->raceFinished; ++steps) {
            engine.Frame(korvel::Time::fixedDeltaTime);
            died = died || player->dead;
            cameBack = cameBack || (died && !player->dead);
        }
        EXPECT_EQ(died, c.dies);
        if (c.dies) {
            EXPECT_TRUE(cameBack) << "respawned after the fall";
        } else {
            EXPECT_TRUE(player->raceFinished) << "progress " << player->raceProgress;
        }
    }
}

TEST_F(PawnDriveTest, SteeringIntoTheWallClimbsItWithoutLeavingThePipe) {
    UseOnly({});
    world->track = &Build(0);
    Player* player = The::player.Get();
    ASSERT_NE(player, nullptr);
    player->AutoSetPositionInTrack(*track->startPiece, player->transform()->position());
    auto* driver = player->gameObject()->AddComponent<ScriptedDriver>();
    driver->pawn = player;
    driver->heading = Pawn::MAX_TURN_ANGLE;
    player->driving = true;
    float highest = 0.0f;
    for (int steps = 0; steps < 300; ++steps) {
        engine.Frame(korvel::Time::fixedDeltaTime);
        highest = std::max(highest, player->pathLocalPosition.y);
        ASSERT_FALSE(player->dead) << "step " << steps;
    }
    EXPECT_GT(highest, 8.0f);
    EXPECT_LE(highest, Pawn::SIDE_RAMP_DIAMETER + 1e-3f);
}

}  // namespace
}  // namespace dashvale::testing
