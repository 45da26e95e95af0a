/*
 * Checks the geometry and the choices behind the autopilot's driving line. A place is a signed
 * distance along the pipe's cross-section from the middle of the floor: positive up the right
 * wall, negative up the left, both ending at the middle of the ceiling. Lanes, blockers and
 * rewards give each slice a cost by place, and RoutePlan picks a course through the slices. The
 * last test covers the step after that, the steering towards a chosen place.
 */
#include "autopilot/RoutePlan.h"

#include <gtest/gtest.h>

#include <cmath>

#include "autopilot/RaceDriver.h"


namespace dashvale::autopilot {
namespace {

using Segment = TrackPieceContent::TrackPieceSegmentType;
using Lanes = TrackPieceContent::Lanes;

constexpr Segment N = Segment::Normal;
constexpr Segment S = Segment::SpeedLane;
constexpr Segment H = Segment::Hole;

/// Four slices alike, `fill` applied to each; where the plan goes from `current` with room to move freely.
template <class Fill>
float Choose(float current, Fill fill) {
    RoutePlan plan(4, 10.0f);
    for (int k = 0; k < plan.sliceCount(); ++k) fill(plan.slice(k));
    return plan.Plan(current, LaneOutlook::REACH * 2.0f, 1);
}

// Past the walls the roof lanes count back inwards: 38 is roof lane 4, 50 is lane 3 and 57.5 is
// lane 2. The left side mirrors this, so 57.5 and -60 share roof lane 2.
TEST(LaneOutlook, PlacesFallInThePawnsLanes) {
    struct Case {
        float place;
        bool roof;
        int index;
    } cases[] = {
        {0.0f, false, 2},  {6.8f, false, 2},  {-6.8f, false, 2}, {10.0f, false, 3}, {-10.0f, false, 1},
        {25.0f, false, 4}, {-25.0f, false, 0}, {38.0f, true, 4}, {-38.0f, true, 0}, {50.0f, true, 3},
        {-50.0f, true, 1}, {57.5f, true, 2},  {-60.0f, true, 2},
    };
    for (const Case& c : cases) {
        const LaneOutlook::Lane lane = LaneOutlook::LaneAt(c.place);
        EXPECT_EQ(lane.roof, c.roof) << c.place;
        EXPECT_EQ(lane.index, c.index) << c.place;
    }
}

TEST(LaneOutlook, FramePointsBecomeArcPlaces) {
    struct Case {
        float x, y, place;
    } cases[] = {
        {3.0f, 0.0f, 3.0f},                                     // on the floor
        {-6.8f - 16.0f, 16.0f, -(6.8f + 16.0f * 1.5707963f)},   // half way up the left wall
        {6.8f + 16.0f, 16.0f, 6.8f + 16.0f * 1.5707963f},       // and the right
        {6.8f, 32.0f, 57.065483f},                              // the top of the right wall
        {0.0f, 32.0f, 57.065483f + 6.8f},                       // the middle of the ceiling
    };
    for (const Case& c : cases) EXPECT_NEAR(LaneOutlook::PlaceOf(c.x, c.y), c.place, 0.05f) << c.x << "," << c.y;
}

TEST(LaneOutlook, ChoosesWhereToDrive) {
    struct Case {
        const char* what;
        Lanes floor;
        Lanes roof;
        float current;
        float expectLow, expectHigh;
    } cases[] = {
        {"an open floor keeps the middle", {N, N, N, N, N}, {H, H, H, H, H}, 0.0f, -0.5f, 0.5f},
        {"a hole in the middle sends it up the nearer wall", {N, N, H, N, N}, {H, H, H, H, H}, 2.0f, 8.2f, 19.4f},
        {"the same from the left", {N, N, H, N, N}, {H, H, H, H, H}, -2.0f, -19.4f, -8.2f},
        {"only the left wall is whole", {N, H, H, H, H}, {H, H, H, H, H}, 0.0f, -31.8f, -19.5f},
        {"a speed lane on the floor is taken", {N, N, S, N, N}, {H, H, H, H, H}, 12.0f, -6.8f, 6.8f},
        {"a roofed pipe lets it ride the ceiling when the rest is holes", {H, H, H, H, H}, {H, H, N, H, H}, 0.0f,
         -70.0f, 70.0f},
    };
    for (const Case& c : cases) {
        LaneOutlook outlook;
        outlook.AddLanes(c.floor, c.roof, 1.0f);
        const float best = Choose(c.current, [&](LaneOutlook& slice) { slice.AddLanes(c.floor, c.roof, 1.0f); });
        EXPECT_GE(best, c.expectLow) << c.what;
        EXPECT_LE(best, c.expectHigh) << c.what;
        // The bounds of the last case take in the whole pipe, so this cost is what shows that the
        // route found the one whole ceiling lane and not a hole.
        EXPECT_LT(outlook.CostAt(best), 50.0f) << c.what;
    }
}

TEST(LaneOutlook, SwervesAroundABlockerAndTowardsCoins) {
    const float swerve = Choose(1.5f, [](LaneOutlook& slice) {
        slice.AddLanes({N, N, N, N, N}, {H, H, H, H, H}, 1.0f);
        slice.AddBlocker(0.0f, 4.0f, 60.0f);
    });
    EXPECT_GT(std::fabs(swerve), 4.0f);
    EXPECT_GT(swerve, 0.0f) << "it swerves to the side it is already on";

    const float coins = Choose(0.0f, [](LaneOutlook& slice) {
        slice.AddLanes({N, N, N, N, N}, {H, H, H, H, H}, 1.0f);
        slice.AddReward(-5.0f, 1.5f, 1.5f);
    });
    EXPECT_NEAR(coins, -5.0f, 1.6f);
}

TEST(RoutePlan, StaysOnTheWallUntilTheFloorComesBack) {
    // Five slices of floor with only the lower walls whole, then a floor of which only the middle is whole.
    RoutePlan plan(10, 10.0f);
    for (int k = 0; k < plan.sliceCount(); ++k) {
        plan.slice(k).AddLanes(k < 5 ? Lanes{H, N, H, N, H} : Lanes{H, H, N, H, H}, {H, H, H, H, H}, 1.0f);
    }
    const float now = plan.Plan(12.0f, 6.0f, 2);
    EXPECT_GT(now, 8.0f) << "still on the right wall while the floor has its hole";
    EXPECT_LT(now, 19.4f);
    // The same plan asked further along: slice 7 lies beyond the change at slice 5, where the
    // middle lane is the only whole one.
    EXPECT_LT(std::fabs(plan.Plan(12.0f, 6.0f, 7)), 5.5f) << "back on the floor when the wall ends";
}

// With floor and roof all holes from slice 1 on, the strip marked airborne around the middle is
// the one place left to go.
TEST(RoutePlan, FliesOverHolesAfterARamp) {
    RoutePlan plan(6, 10.0f);
    for (int k = 0; k < plan.sliceCount(); ++k) {
        if (k >= 1) plan.slice(k).MarkAirborne(0.0f, 4.0f);
        plan.slice(k).AddLanes(k == 0 ? Lanes{N, N, N, N, N} : Lanes{H, H, H, H, H}, {H, H, H, H, H}, 1.0f);
    }
    EXPECT_LT(std::fabs(plan.Plan(0.0f, 6.0f, 3)), 4.0f);
}

TEST(RaceDriver, SteersTowardsTheTargetAndDampsSidewaysSpeed) {
    constexpr float t = 0.3f;  // s to the target
    EXPECT_GT(RaceDriver::SteeringFor(0.0f, 0.0f, 10.0f, t), 0.0f);
    EXPECT_LT(RaceDriver::SteeringFor(0.0f, 0.0f, -10.0f, t), 0.0f);
    EXPECT_FLOAT_EQ(RaceDriver::SteeringFor(0.0f, 0.0f, 0.0f, t), 0.0f);
    // Left alone, 60 units/s for 0.3 s would carry it 18 units with 1 to go.
    EXPECT_LT(RaceDriver::SteeringFor(9.0f, 60.0f, 10.0f, t), 0.0f) << "arriving fast, it counter-steers";
    EXPECT_LE(std::fabs(RaceDriver::SteeringFor(0.0f, 0.0f, 500.0f, t)), 60.0f);
    // A fast pawn has less time to get there, so it steers harder; a stuck one still steers as hard as at speed.
    EXPECT_GT(RaceDriver::SteeringFor(0.0f, 0.0f, 4.0f, 0.1f), RaceDriver::SteeringFor(0.0f, 0.0f, 4.0f, t));
    // Equal steering for 1e9 s and 0.3 s shows that the time is capped; uncapped, a pawn hardly
    // moving would get almost no steering.
    EXPECT_FLOAT_EQ(RaceDriver::SteeringFor(0.0f, 0.0f, 4.0f, 1.0e9f), RaceDriver::SteeringFor(0.0f, 0.0f, 4.0f, t));
}

}  // namespace
}  // namespace dashvale::autopilot
