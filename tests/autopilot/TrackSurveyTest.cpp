#include "autopilot/TrackSurvey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "autopilot/RoutePlan.h"
#include "racers/PlayerTestContext.h"
#include "track/JumpRamp.h"

namespace dashvale::testing {
namespace {

using autopilot::LaneOutlook;
using autopilot::RoutePlan;
using autopilot::TrackSurvey;
using Segment = TrackPieceContent::TrackPieceSegmentType;

constexpr float kGravity = -9.81f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(TrackSurveyFlight, FollowsThePawnsAirPhysicsAndStaysBounded) {
    struct Case {
        float forward, up, height, gravity;
        float least, most;  ///< track units
        const char* what;
    } cases[] = {
        // The big jump over a hole: 32° at racing speed clears its own piece and most of the next.
        {100.0f, 53.0f, 3.0f, kGravity, 240.0f, 340.0f, "big jump"},
        {200.0f, 106.0f, 3.0f, kGravity, 600.0f, 1200.0f, "twice as fast flies more than twice as far"},
        {100.0f, 0.0f, 0.0f, kGravity, 1.0f, 5.0f, "already on the floor: a step or two"},
        {0.0f, 50.0f, 3.0f, kGravity, 0.0f, 0.0f, "standing still"},
        {kNaN, 50.0f, 3.0f, kGravity, 0.0f, 0.0f, "speed not a number"},
        {kInfinity, 50.0f, 3.0f, kGravity, 0.0f, 0.0f, "endless speed"},
        {100.0f, kInfinity, 3.0f, kGravity, 0.0f, 0.0f, "endless rise"},
        {100.0f, 50.0f, 3.0f, 0.0f, 1000.0f, 1201.0f, "no gravity: cut off after a long flight"},
        {1.0e30f, 1.0e30f, 3.0f, kGravity, 1.0e30f, 1.0e33f, "absurd tuning still ends"},
    };
    for (const Case& c : cases) {
        const float length = TrackSurvey::FlightLength(c.forward, c.up, c.height, c.gravity);
        EXPECT_GE(length, c.least) << c.what;
        EXPECT_LE(length, c.most) << c.what;
    }
}

class TrackSurveyTest : public PlayerTest {
protected:
    /// A jump ramp over the middle `along` units down the track, taking off at `degrees`.
    void AddRamp(float along, float degrees) {
        korvel::GameObject* object = engine.CreateGameObject("Ramp");
        object->transform()->SetPosition(korvel::Vector3(0.0f, 0.0f, along));
        auto* ramp = object->AddComponent<JumpRamp>();
        korvel::GameObject* point = engine.CreateGameObject("JumpPoint", object->transform());
        point->transform()->SetLocalPosition(korvel::Vector3(0.0f, 3.0f, 4.5f));
        point->transform()->SetLocalRotation(korvel::math::Euler(-degrees, 0.0f, 0.0f));
        ramp->jumpPoint = point->transform();
        track->props.push_back(ramp);
    }

    /// Every piece from the second on has no middle floor lane.
    void HoleInTheMiddle() {
        for (std::size_t i = 1; i < track->allTrackPieces.size(); ++i) {
            track->allTrackPieces[i]->trackPieceSkin->floorSegmentTypes[TrackPieceContent::MIDDLE_LANE] = Segment::Hole;
        }
    }
};

TEST_F(TrackSurveyTest, EndsAndStaysANumberWhateverTheSpeed) {
    AddRamp(player->position.z + 30.0f, 32.0f);
    HoleInTheMiddle();
    const TrackSurvey survey;
    for (const float speed : {120.0f, 1.0e6f, 1.0e30f, std::numeric_limits<float>::max(), kInfinity, kNaN}) {
        for (const bool grounded : {true, false}) {
            player->velocity = korvel::Vector3(0.0f, grounded ? 0.0f : speed, speed);
            player->grounded = grounded;
            player->physicsMode = grounded ? Pawn::PhysicsMode::HalfPipe : Pawn::PhysicsMode::Normal;
            RoutePlan plan(24, 10.0f);
            survey.Survey(*player, *track, plan);
            const float target = plan.Plan(player->position.x, 4.0f, 2);
            EXPECT_TRUE(std::isfinite(target)) << speed << (grounded ? " grounded" : " in the air");
        }
    }
}

TEST_F(TrackSurveyTest, ARampCarriesThePawnOverTheHoleBehindIt) {
    // The middle is a hole from 35 units on; the ramp in the middle at 30 throws the pawn over all of it.
    HoleInTheMiddle();
    AddRamp(Piece(1).startTrackPosition - 8.0f, 32.0f);
    player->velocity = korvel::Vector3(0.0f, 0.0f, 100.0f);
    RoutePlan plan(24, 10.0f);
    TrackSurvey().Survey(*player, *track, plan);
    for (int k = 5; k < plan.sliceCount(); ++k) {
        EXPECT_LE(plan.slice(k).CostAt(0.0f), 0.0f) << "slice " << k << " in the air over the hole";
        EXPECT_LE(plan.slice(k).CostAt(0.0f), plan.slice(k).CostAt(12.0f)) << "slice " << k;
    }
    // Without the ramp the same hole is to be kept clear of.
    track->props.clear();
    RoutePlan bare(24, 10.0f);
    TrackSurvey().Survey(*player, *track, bare);
    EXPECT_GT(bare.slice(10).CostAt(0.0f), 50.0f);
}

TEST_F(TrackSurveyTest, ACrashSpotWeighsMoreEachTimeAndIsForgottenWithTheRace) {
    TrackSurvey survey;
    const float crashAt = player->position.z + 60.0f;
    survey.RememberCrash(crashAt, -20.0f);
    RoutePlan once(24, 10.0f);
    survey.Survey(*player, *track, once);
    survey.RememberCrash(crashAt + 3.0f, -19.0f);  // the same spot again
    EXPECT_EQ(survey.crashSpots(), 1);
    RoutePlan twice(24, 10.0f);
    survey.Survey(*player, *track, twice);
    // Steered clear of ahead of the spot, not after it.
    const int before = static_cast<int>((crashAt - player->position.z - 10.0f) / 10.0f);
    EXPECT_GT(once.slice(before).CostAt(-20.0f), once.slice(before).CostAt(0.0f));
    EXPECT_GT(twice.slice(before).CostAt(-20.0f), once.slice(before).CostAt(-20.0f));
    EXPECT_FLOAT_EQ(once.slice(before + 3).CostAt(-20.0f), once.slice(before + 3).CostAt(0.0f));
    survey.RememberCrash(crashAt, 20.0f);  // the other side of the pipe is another spot
    EXPECT_EQ(survey.crashSpots(), 2);
    survey.RememberCrash(kNaN, 0.0f);
    EXPECT_EQ(survey.crashSpots(), 2);
    survey.Forget();
    RoutePlan fresh(24, 10.0f);
    survey.Survey(*player, *track, fresh);
    EXPECT_FLOAT_EQ(fresh.slice(before).CostAt(-20.0f), fresh.slice(before).CostAt(0.0f));
}

}  // namespace
}  // namespace dashvale::testing
