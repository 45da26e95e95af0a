/*
 * Checks pawn movement over a track: the shape of the side walls, half-pipe travel across walls
 * and ceiling, holes, path tracking, mode switches and pawns pushing each other apart. Most tests
 * build a chain of track pieces, spawn a pawn at a distance along it, set its fields by hand and
 * then Step() the simulation. In HalfPipe mode position.x is a distance measured along the
 * profile, negative on the left, while localSideRampPosition holds the resulting point in the
 * cross-section. Much of the expected geometry comes from a floor reaching 6.8 to each side and
 * walls of radius 16.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "vehicles/PawnTestContext.h"

namespace dashvale::testing {
namespace {

using Mode = Pawn::PhysicsMode;
using Segment = Pawn::SegmentType;
constexpr float kPi = 3.14159265f;

TEST_F(PawnTest, ProfileHeightIsFlatOnTheFloorAndFollowsTheWallArc) {
    Pawn& pawn = Spawn();
    struct Case {
        float x;
        float height;
    };
    const std::vector<Case> cases = {
        {0.0f, 0.0f}, {6.8f, 0.0f}, {-6.8f, 0.0f}, {14.8f, 16.0f - std::sqrt(256.0f - 64.0f)},
        {-14.8f, 16.0f - std::sqrt(256.0f - 64.0f)}, {22.8f, 16.0f}, {-22.8f, 16.0f},
        {40.0f, 16.0f},  // past the widest point the height holds instead of turning into NaN
    };
    // The circle's height is steep near the widest point, so float rounding of x shows there.
    for (const Case& c : cases) EXPECT_NEAR(pawn.GetHeightOnSideRampAt(c.x), c.height, 1e-2f) << "x " << c.x;
}

TEST_F(PawnTest, ArcPointsRunFromTheWallFootOverHalfHeightToTheTopOnThePawnsSide) {
    Pawn& pawn = Spawn();
    struct Case {
        float side;  ///< the pawn's own x, which picks the wall
        float arc;
        float x, y, t, angle;
    };
    // A wall is a half circle 16 * pi long, about 50.27. Half of it is 8 * pi, so half height lies
    // at about 31.93 along the profile and the top at about 57.07.
    const float half = 6.8f + 8.0f * kPi;
    const std::vector<Case> cases = {
        {1.0f, 6.8f, 6.8f, 0.0f, 0.0f, 180.0f},
        {1.0f, half, 22.8f, 16.0f, 0.5f, 90.0f},
        {1.0f, Pawn::RAMP_START_TO_TOP_DISTANCE, 6.8f, 32.0f, 1.0f, 0.0f},
        {-1.0f, half, -22.8f, 16.0f, 0.5f, 90.0f},
        {0.0f, half, 22.8f, 16.0f, 0.5f, 90.0f},  // x = 0 counts as the right side
        {1.0f, 80.0f, 6.8f, 32.0f, 1.0f, 0.0f},   // beyond the top it holds the top
    };
    for (const Case& c : cases) {
        pawn.position.x = c.side;
        // The call also stores the fraction of the arc covered in sideRampYT, which is why that
        // field is read only afterwards. The angle falls with it from 180 at the foot to 0 at the
        // top.
        const auto [point, angle] = pawn.GetAngledSideRampValuesAt(c.arc);
        const std::string label = "side " + std::to_string(c.side) + " arc " + std::to_string(c.arc);
        EXPECT_NEAR(point.x, c.x, 1e-3f) << label;
        EXPECT_NEAR(point.y, c.y, 1e-3f) << label;
        EXPECT_NEAR(pawn.sideRampYT, c.t, 1e-5f) << label;
        EXPECT_NEAR(angle, c.angle, 1e-3f) << label;
    }
    // Ties the constant to the wall geometry, so changing the radius or the floor width in one
    // place only is noticed.
    EXPECT_NEAR(Pawn::RAMP_START_TO_TOP_DISTANCE, 6.8f + 16.0f * kPi, 1e-4f);
}

TEST_F(PawnTest, HalfPipeSegmentsComeFromTheLaneUnderThePawn) {
    BuildChain(2);
    TrackPieceSkin& skin = *Piece(0).trackPieceSkin;
    // Lanes run from left to right with the centre at index 2. The two lists differ, so a lookup
    // in the wrong list or on the wrong side tends to show up as a wrong segment.
    skin.floorSegmentTypes = {Segment::Normal, Segment::Normal, Segment::SpeedLane, Segment::Hole, Segment::Normal};
    skin.roofSegmentTypes = {Segment::Normal, Segment::SpeedLane, Segment::Normal, Segment::Hole, Segment::Normal};
    struct Case {
        float x;
        Segment segment;
        // A negative height means that the row does not check it.
        float height;
    };
    // The arc is split by fractions of its length: the rows at 0.1 and 0.4 read the floor's lanes,
    // and the one at 0.8 reads the roof's.
    const float span = Pawn::RAMP_START_TO_TOP_DISTANCE - 6.8f;
    const std::vector<Case> cases = {
        {6.8f, Segment::SpeedLane, 0.0f},                       // the floor's edge is still floor
        {-6.8f, Segment::SpeedLane, 0.0f},
        {6.8f + 0.1f * span, Segment::Hole, -1.0f},             // inner floor lane, right
        {6.8f + 0.4f * span, Segment::Normal, -1.0f},           // outer floor lane, right
        {-(6.8f + 0.8f * span), Segment::SpeedLane, -1.0f},     // inner roof lane, left
        {Pawn::RAMP_START_TO_TOP_DISTANCE + 1.0f, Segment::Normal, 32.0f},  // the ceiling's centre lane
    };
    for (const Case& c : cases) {
        Pawn& pawn = Spawn(5.0f);
        pawn.physicsMode = Mode::HalfPipe;
        pawn.position.x = c.x;
        Step();
        EXPECT_EQ(pawn.currentGroundSegmentType, c.segment) << "x " << c.x;
        if (c.height >= 0.0f) {
            EXPECT_NEAR(pawn.localSideRampPosition.y, c.height, 1e-3f) << "x " << c.x;
        }
        // A pawn left behind would stand where the next one spawns, and pawns that close push each
        // other apart, which would shift the x under test.
        engine.Destroy(pawn.gameObject());
    }
}

TEST_F(PawnTest, OverTheTopThePawnCarriesOnDownTheOtherWallWithItsVelocity) {
    BuildChain(2);
    // Gives all five roof lanes solid ground, so that the pawn meets no hole while it crosses the
    // ceiling.
    Piece(0).trackPieceSkin->roofSegmentTypes.assign(5, Segment::Normal);
    Pawn& pawn = Spawn(5.0f);
    pawn.physicsMode = Mode::HalfPipe;
    pawn.position.x = Pawn::RAMP_START_TO_TOP_DISTANCE + 6.7f;
    pawn.velocity = korvel::Vector3(50.0f, 0.0f, 0.0f);
    Step();
    // One step moves it one unit past the top centre: the coordinate flips to the left half.
    EXPECT_NEAR(pawn.position.x, -(Pawn::RAMP_START_TO_TOP_DISTANCE + 7.7f), 1e-3f);
    EXPECT_NEAR(pawn.localSideRampPosition.x, 0.9f, 1e-3f);
    // The speed keeps its sign across the flip. On the left half a rising coordinate leads towards
    // the floor, so +50 now carries the pawn down the left wall.
    EXPECT_FLOAT_EQ(pawn.velocity.x, 50.0f);
    // At an unchanged speed ten more steps of one unit lead from about -64.8 to about -54.8. That
    // is past the top at -57.07 but still in the upper half, hence a height above 16.
    Step(10);
    EXPECT_TRUE(pawn.grounded);
    EXPECT_LT(pawn.position.x, -6.8f);
    EXPECT_GT(pawn.position.x, -Pawn::RAMP_START_TO_TOP_DISTANCE);
    EXPECT_LT(pawn.localSideRampPosition.x, 0.0f);
    EXPECT_GT(pawn.localSideRampPosition.y, 16.0f);
}

TEST_F(PawnTest, AnUpperWallHoleEitherPushesThePawnBackOrLetsItJumpOut) {
    BuildChain(2);
    // 0.6 of the arc, about 36.96, lies just above half height. The roof lanes are not set in this
    // test: it relies on BuildChain leaving a hole there.
    const float arc = 6.8f + 0.6f * (Pawn::RAMP_START_TO_TOP_DISTANCE - 6.8f);
    struct Case {
        float x, vx;
        bool sideJumps;
        float pushedVx;  ///< expected vx while it stays on the wall
        bool jumps;
    };
    const std::vector<Case> cases = {
        {arc, 3.0f, false, -5.0f, false},
        {-arc, -3.0f, false, 5.0f, false},
        {arc, 3.0f, true, 3.0f, true},
    };
    for (const Case& c : cases) {
        // The nodes are shared by all rows, so the flag is written for each row, false included.
        for (const auto& node : track->pathNodes) node->allowSideJumps = c.sideJumps;
        Pawn& pawn = Spawn(5.0f);
        pawn.physicsMode = Mode::HalfPipe;
        pawn.position.x = c.x;
        pawn.velocity.x = c.vx;
        Step();
        EXPECT_EQ(pawn.currentGroundSegmentType, Segment::Hole) << "x " << c.x;
        EXPECT_EQ(pawn.jump, c.jumps) << "x " << c.x;
        EXPECT_EQ(pawn.grounded, !c.jumps) << "x " << c.x;
        if (!c.jumps) {
            // The push replaces the speed instead of adding to it: 3 towards the hole becomes 5
            // away from it, with the sign depending on the wall.
            EXPECT_FLOAT_EQ(pawn.velocity.x, c.pushedVx) << "x " << c.x;
        }
        engine.Destroy(pawn.gameObject());
    }
}

TEST_F(PawnTest, AFloorHoleDropsThePawnOutOfTheRace) {
    BuildChain(3);
    // Pieces are 40 long, so the hole spans 40 to 80. From 30 at speed 100 the pawn covers 2 units
    // a step, reaches the hole after about five steps and would still be above it after twenty.
    Piece(1).trackPieceSkin->floorSegmentTypes.assign(5, Segment::Hole);
    Pawn& pawn = Spawn(30.0f);
    pawn.physicsMode = Mode::HalfPipe;
    pawn.velocity.z = 100.0f;
    Step(20);
    EXPECT_TRUE(pawn.dead);
    EXPECT_EQ(pawn.velocity, korvel::Vector3(0.0f));
}

TEST_F(PawnTest, PathTrackingStepsAtMostOneNodePerStep) {
    BuildChain(3);
    Pawn& pawn = Spawn();
    // Four steps at this speed cover almost ten spans, yet tracking may advance only four nodes.
    // It lags behind the position until the pawn slows down.
    pawn.velocity.z = 2.48f * NODE_SPACING / korvel::Time::fixedDeltaTime;  // nearly two and a half spans per step
    std::vector<int> previous;
    for (int i = 0; i < 4; ++i) {
        Step();
        previous.push_back(pawn.previousPathNode->index);
    }
    EXPECT_EQ(previous, (std::vector<int>{1, 2, 3, 4}));
    pawn.velocity.z = 0.0f;
    Step(20);  // it catches up once it slows down
    EXPECT_EQ(pawn.previousPathNode->index, static_cast<int>(std::floor(pawn.position.z / NODE_SPACING)));
    EXPECT_EQ(pawn.currentTrackPiece.Get(), &Piece(static_cast<int>(pawn.position.z / 40.0f)));
    EXPECT_NEAR(pawn.raceProgress, pawn.position.z / track->length, 1e-5f);
}

TEST_F(PawnTest, PositionIsClampedToTheTrackAndTheLastNodeStopsTracking) {
    BuildChain(1);
    Pawn& pawn = Spawn(25.0f);
    // 1000 is 20 units a step, so ten steps would overshoot the single 40-unit piece by far. The
    // position must stop exactly at the track's length, which makes the progress exactly 1.
    pawn.velocity.z = 1000.0f;
    Step(10);
    EXPECT_FLOAT_EQ(pawn.position.z, track->length);
    EXPECT_FLOAT_EQ(pawn.raceProgress, 1.0f);
}

TEST_F(PawnTest, AutoSetPositionBracketsTheNearestNodesOfThePiece) {
    BuildChain(3);
    Pawn& pawn = Spawn();
    // Nodes are 10 apart, so 57 lies between node 5 at 50 and node 6 at 60. The pawn's track
    // position becomes that of the earlier node, 50, and not 57.
    pawn.transform()->SetPosition(korvel::Vector3(3.0f, 1.0f, 57.0f));
    pawn.AutoSetPositionInTrack(Piece(1), korvel::Vector3(0.0f));
    EXPECT_EQ(pawn.previousPathNode->index, 5);
    EXPECT_EQ(pawn.nextPathNode->index, 6);
    EXPECT_FLOAT_EQ(pawn.position.z, 50.0f);
    // With no nodes to choose from the search answers null.
    EXPECT_EQ(pawn.GetNearestPathNode({}), nullptr);
}

TEST_F(PawnTest, SwitchingModesConvertsBetweenLateralOffsetAndArcCoordinate) {
    BuildChain(1);
    Pawn& pawn = Spawn();
    pawn.physicsMode = Mode::Normal;
    // 14.8 is 8 past the wall foot, half the radius, and becomes 6.8 + 16 * 0.5 along the profile.
    // The height of 3 is dropped, as the pawn now sits on the surface.
    pawn.position = korvel::Vector3(14.8f, 3.0f, 5.0f);
    pawn.SwitchPhysicsMode(Mode::HalfPipe);
    EXPECT_NEAR(pawn.position.x, 6.8f + 16.0f * 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(pawn.position.y, 0.0f);
    // No Step() runs in this test, so the path-local values that the switch back reads are set by
    // hand beforehand. A local height of 20 is above 16, so the floor height of 5 mirrors to 32 -
    // 5 = 27.
    pawn.pathLocalFloorPosition = korvel::Vector3(-10.0f, 5.0f, 0.0f);
    pawn.pathLocalPosition.y = 20.0f;  // upper half: the floor height mirrors
    pawn.SwitchPhysicsMode(Mode::Normal);
    EXPECT_EQ(pawn.position, korvel::Vector3(-10.0f, 27.0f, 5.0f));
    EXPECT_EQ(pawn.pathLocalPosition, korvel::Vector3(-10.0f, 27.0f, 0.0f));
}

TEST_F(PawnTest, TwoPawnsTooCloseEndUpExactlyTwoApartInThePlane) {
    BuildChain(2);
    Pawn& a = Spawn(10.0f);
    Pawn& b = Spawn(10.5f);
    // The pawns start 1 apart in x and 0.5 in z, about 1.12 in all and so too close. Height plays
    // no part in the distance.
    b.position.x = 1.0f;
    Step();
    const float dx = a.position.x - b.position.x;
    const float dz = a.position.z - b.position.z;
    EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), Pawn::RADIUS, 1e-4f);
    // A second step must leave the gap as it is: pawns exactly RADIUS apart neither drift together
    // nor get pushed further.
    Step();
    EXPECT_NEAR(std::sqrt(std::pow(a.position.x - b.position.x, 2.0f) + std::pow(a.position.z - b.position.z, 2.0f)),
                Pawn::RADIUS, 1e-4f);
}

}  // namespace
}  // namespace dashvale::testing
