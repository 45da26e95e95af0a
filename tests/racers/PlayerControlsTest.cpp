/*
 * Plays a finger on the screen through Press, MoveTo and Release and checks the throttle and
 * steering that come out of it. Each gesture is followed by physics steps or drawn frames before
 * the player's state is read. Table rows share one player, which is why every row sets the speed
 * again and lifts a pressed finger at its end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "racers/PlayerTestContext.h"
#include "track/TrackPieceSkin.h"

namespace dashvale::testing {
namespace {

using PlayerControlsTest = PlayerTest;

TEST_F(PlayerControlsTest, OnlyAFingerAutoAccelerationOrABoostLaneDriveThePawnOn) {
    struct Case {
        const char* name;
        int autoAccelerate;
        bool boostLane;
        bool finger;
        bool gains;
    };
    const Case cases[] = {
        {"untouched, auto-acceleration off", 0, false, false, false},
        {"untouched, auto-acceleration on", 1, false, false, true},
        {"untouched on a boost lane", 0, true, false, true},
        {"finger down", 0, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tuning.config.autoAccelerate = c.autoAccelerate;
        for (const auto& piece : track->allTrackPieces) {
            using Segment = TrackPieceContent::TrackPieceSegmentType;
            // Written on every piece whichever way the row goes, so the lane laid for the third
            // row is gone again in the fourth, where only the finger may drive.
            piece->trackPieceSkin->floorSegmentTypes[2] = c.boostLane ? Segment::SpeedLane : Segment::Normal;
        }
        player->velocity = korvel::Vector3(0.0f, 0.0f, 20.0f);
        // A boost or throttle left from the row before would make an untouched pawn look driven.
        player->ToggleSpeedBoost(false, false, nullptr);
        player->StopAccelerating();
        if (c.finger) Press(0.5f);
        bool everAccelerated = false;
        for (int i = 0; i < 25; ++i) {
            Step();
            // Latched over all 25 steps, since a throttle that flickers on and off would be missed
            // by a look at the end alone.
            everAccelerated = everAccelerated || player->accelerating;
        }
        if (c.gains) {
            // 25 steps are half a second, in which a driven pawn must gain more than 5 on its
            // starting 20.
            EXPECT_GT(player->velocity.z, 25.0f);
        } else {
            EXPECT_LE(player->velocity.z, 20.0f + 1e-3f);
            EXPECT_FALSE(everAccelerated);
        }
        if (c.finger) Release();
        Step(2);
    }
}

TEST_F(PlayerControlsTest, LiftingTheFingerStopsTheThrottleInThatVeryStep) {
    Press(0.5f);
    Step(20);
    ASSERT_TRUE(player->touching);
    ASSERT_TRUE(player->accelerating);
    const float before = player->velocity.z;
    Release();
    Step();
    EXPECT_FALSE(player->touching);
    EXPECT_FALSE(player->accelerating);
    EXPECT_LE(player->velocity.z, before);
}

// Drawn frames come faster than physics steps (120 a second against 50), so a release often lands in a frame
// without a step; the next step must still see it.
TEST_F(PlayerControlsTest, ALiftInAFrameWithoutAPhysicsStepStillStopsTheThrottle) {
    // A step of 0.02 s spans 2.4 of these frames, so more than half of them pass without a step.
    const auto frames = [this](int count) {
        for (int i = 0; i < count; ++i) engine.Frame(1.0 / 120.0);
    };
    for (int lead = 0; lead < 3; ++lead) {
        Press(0.5f);
        // 24 frames are 0.2 s, or ten steps; the extra 0 to 2 frames shift the release against the
        // steps.
        frames(24 + lead);
        ASSERT_TRUE(player->accelerating) << lead;
        Release();
        // Six frames are 0.05 s, enough for at least two steps to see the release.
        frames(6);
        EXPECT_FALSE(player->touching) << "release " << lead << " frames later";
        EXPECT_FALSE(player->accelerating) << "release " << lead << " frames later";
    }
    // Lifted and pressed again within a step: the finger is down, and it drives on (every phase of the
    // frames against the steps).
    for (int lead = 0; lead < 6; ++lead) {
        frames(lead);
        Release();
        frames(1);
        Press(0.5f);
        // Twelve frames are five steps, so a release handled late would have cut the throttle by
        // now.
        frames(12);
        EXPECT_TRUE(player->touching) << "pressed again " << lead << " frames in";
        EXPECT_TRUE(player->accelerating) << "pressed again " << lead << " frames in";
    }
}

TEST_F(PlayerControlsTest, AScriptedDragSteersThePawnTheWayTheFingerMoves) {
    struct Case {
        const char* name;
        float drag;  ///< screen widths, positive to the right
        float side;  ///< expected sign of the lateral place, 0 for straight on
    };
    const Case cases[] = {
        {"drag right", 0.03f, 1.0f},
        {"drag left", -0.03f, -1.0f},
        {"hold still", 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->position.x = 0.0f;
        player->velocity = korvel::Vector3(0.0f, 0.0f, 20.0f);
        // Place, speed and heading all go back to straight on, or the previous row's turn would
        // add to this one's.
        player->SnapDirection(0.0f);
        Press(0.5f);
        Step(2);
        for (int i = 1; i <= 10; ++i) {
            // The drag is spread over ten steps: 0.03 moves the finger 0.003 a step, from 0.5 to
            // 0.53.
            MoveTo(0.5f + c.drag * static_cast<float>(i) / 10.0f);
            Step();
        }
        Step(40);  // the finger stays where the drag ended
        if (c.side == 0.0f) {
            EXPECT_NEAR(player->directionTarget, 0.0f, 1e-4f);
            EXPECT_NEAR(player->position.x, 0.0f, 1e-3f);
        } else {
            // 0.03 of the screen is about 30 degrees of steering at the default sensitivity.
            EXPECT_GT(player->directionTarget * c.side, 15.0f);
            // Multiplying by the side folds left onto right: -30 degrees times -1 is 30, so one
            // pair of limits serves both drags.
            EXPECT_LT(player->directionTarget * c.side, Pawn::MAX_TURN_ANGLE);
            EXPECT_GT(player->position.x * c.side, 1.0f);
        }
        EXPECT_TRUE(player->accelerating);
        Release();
        Step(2);
    }
}

TEST_F(PlayerControlsTest, SteeringNeverAsksForMoreThanTheLargestTurn) {
    Press(0.2f);
    Step(2);
    // At about 30 degrees per 0.03 of the screen, this 0.7 would ask for some 700 degrees, so only
    // a clamp can give exactly the limit.
    MoveTo(0.9f);
    Step(3);
    EXPECT_FLOAT_EQ(player->directionTarget, Pawn::MAX_TURN_ANGLE);
    // The way back is 0.9 of the width against 0.7 out, so the target has to cross zero and stop
    // at the opposite limit.
    MoveTo(0.0f);
    Step(3);
    EXPECT_FLOAT_EQ(player->directionTarget, -Pawn::MAX_TURN_ANGLE);
}

}  // namespace
}  // namespace dashvale::testing
