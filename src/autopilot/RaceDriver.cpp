#include "autopilot/RaceDriver.h"

#include <algorithm>
#include <cmath>

#include "autopilot/RoutePlan.h"
#include "config/GameConfigSource.h"
#include "korvel/core/Time.h"
#include "korvel/input/ScriptedInput.h"
#include "racers/Player.h"
#include "track/Track.h"

namespace dashvale::autopilot {
namespace {

// Far enough to see where a lane the pawn could take at a fork runs into a hole: the choice between a ramp
// and the lanes beside it is made a whole piece before the end of those lanes.
constexpr float kLookAhead = 240.0f;     ///< track units: about two seconds at racing speed
constexpr int kSlices = 24;
constexpr float kLateralSpeed = 20.0f;   ///< units/s across the pipe the plan counts on: well inside what the
                                         ///< pawn can do, for it takes a moment to turn and to get moving sideways
constexpr float kMaxReachPerSlice = 4.0f;  ///< units across per slice, however slow the pawn
constexpr float kPlanSpeed = 40.0f;      ///< the slowest speed the reach is worked out for
constexpr int kAimSlice = 2;             ///< the slice whose place the steering heads for
constexpr int kStepsPerPlan = 2;
constexpr float kDistractionsPerSecond = 0.3f;
constexpr double kDistractionMin = 0.25;  ///< s
constexpr double kDistractionMax = 0.6;
// The heading a grounded pawn holds settles its sideways speed at about 1.45 units/s per degree; with the
// damping below, this gain makes the speed settle where it was asked for.
constexpr float kSteerGain = 1.04f;       ///< degrees per unit/s of sideways speed wanted
constexpr float kLongestSteer = 0.3f;     ///< s: the most time the steering allows for reaching its target
constexpr float kSteerDamping = 0.35f;    ///< degrees per unit/s of sideways speed
constexpr float kSteerLimit = 55.0f;
constexpr double kStuckTime = 1.5;      ///< s without progress that count as stuck
constexpr float kStuckProgress = 6.0f;   ///< track units that count as progress
constexpr float kObstacleCost = 60.0f;   ///< what a stretch the pawn got stuck on weighs
constexpr float kEdgeMargin = 0.06f;      ///< of the screen width: nearer the edge the finger lifts and re-centres

}  // namespace

float RaceDriver::SteeringFor(float place, float lateralSpeed, float target, float secondsToTarget) {
    // A slow or stuck pawn still needs to get across: it is given no longer than a pawn at speed.
    const float wanted = (target - place) / std::clamp(secondsToTarget, 0.05f, kLongestSteer);
    return std::clamp(kSteerGain * wanted - kSteerDamping * lateralSpeed, -kSteerLimit, kSteerLimit);
}

void RaceDriver::NewRace() {
    survey_.Forget();
    chaser_.Forget();
    sawDeath_ = false;
}

void RaceDriver::Drive(const Player& player, const Track* track, int screenWidth, int screenHeight, double now) {
    // A person who fell somewhere comes at that stretch differently the next time round.
    if (player.dead && !sawDeath_) survey_.RememberCrash(player.position.z, player.position.x);
    sawDeath_ = player.dead;
    chaser_.Watch(player);
    if (!fingerDown_) {
        finger_ = anchor_;
        finger_.x = std::clamp(finger_.x, 0.2f * static_cast<float>(screenWidth), 0.8f * static_cast<float>(screenWidth));
        finger_.y = std::clamp(finger_.y, 0.1f * static_cast<float>(screenHeight), 0.5f * static_cast<float>(screenHeight));
        script_.Press(finger_, now);
        fingerDown_ = true;
        return;
    }
    // The pawn only reads the finger in its physics step: steer once per step, not once per drawn frame, and
    // look ahead again every few steps, about as often as a person's eyes would.
    if (korvel::Time::fixedTimeAsDouble == lastStepSteered_) return;
    lastStepSteered_ = korvel::Time::fixedTimeAsDouble;
    if (++stepsSincePlan_ >= kStepsPerPlan && !Distracted(now)) {
        stepsSincePlan_ = 0;
        RoutePlan plan(kSlices, kLookAhead / static_cast<float>(kSlices));
        if (track) {
            survey_.Survey(player, *track, plan);
            pickups_.Mark(player, *track, plan);
        }
        chaser_.Mark(player, plan);
        AvoidWhereStuck(player, now, plan);
        // The faster the pawn, the less it can move across while it covers a slice.
        const float reach =
            std::min(kMaxReachPerSlice, kLateralSpeed * plan.sliceLength() / std::max(player.velocity.z, kPlanSpeed));
        target_ = plan.Plan(player.position.x, reach, kAimSlice);
    }
    // The plan wants the pawn at the target by the time it reaches the aim slice.
    const float secondsToTarget =
        static_cast<float>(kAimSlice) * kLookAhead / static_cast<float>(kSlices) / std::max(player.velocity.z, kPlanSpeed);
    MoveFinger(player, SteeringFor(player.position.x, player.velocity.x, target_, secondsToTarget), screenWidth, now);
}

float RaceDriver::Chance() { return static_cast<float>(random_() - random_.min()) / static_cast<float>(random_.max() - random_.min()); }

bool RaceDriver::Distracted(double now) {
    if (now < distractedUntil_) return true;
    // Now and then a person looks away for a moment and keeps the course they had: the plan goes stale and
    // a hole or a wall that came into view meanwhile can catch them out.
    const float perPlan = kDistractionsPerSecond * korvel::Time::fixedDeltaTime * static_cast<float>(kStepsPerPlan);
    if (Chance() >= perPlan) return false;
    distractedUntil_ = now + kDistractionMin + (kDistractionMax - kDistractionMin) * Chance();
    return true;
}

void RaceDriver::AvoidWhereStuck(const Player& player, double now, RoutePlan& plan) {
    if (player.dead || player.position.z > progressZ_ + kStuckProgress || now < progressTime_) {
        progressZ_ = player.position.z;
        progressTime_ = now;
    } else if (now - progressTime_ > kStuckTime) {
        // Not getting anywhere: something the survey does not see is in the way. Try elsewhere for a while.
        stuckPlace_ = player.position.x;
        stuckUntil_ = now + kStuckTime;
        progressZ_ = player.position.z;
        progressTime_ = now;
    }
    if (now >= stuckUntil_) return;
    for (int k = 0; k < std::min(4, plan.sliceCount()); ++k) plan.slice(k).AddBlocker(stuckPlace_, 6.0f, kObstacleCost);
}

void RaceDriver::MoveFinger(const Player& player, float wantedDirection, int screenWidth, double now) {
    const float width = static_cast<float>(std::max(screenWidth, 1));
    const float dt = korvel::Time::fixedDeltaTime;
    // The drag the next physics step turns into steering: how far the finger is from where it was read last.
    const float degreesPerWidth =
        400.0f * Player::SENSITIVITY * GameConfigSource::Current().groundSteerSensitivity * dt * dt;
    if (degreesPerWidth <= 0.0f) return;
    const float pending = (finger_.x / width - player.oldTouchPos.x) * degreesPerWidth;
    const float change = wantedDirection - (player.directionTarget + pending);
    const float x = finger_.x + change / degreesPerWidth * width;
    if (x < kEdgeMargin * width || x > (1.0f - kEdgeMargin) * width) {
        // Out of room: lift, and put the finger down again in the middle next frame.
        Lift(now);
        anchor_.x = 0.5f * width;
        return;
    }
    finger_.x = x;
    script_.MoveTo(finger_, now);
}

void RaceDriver::Lift(double now) {
    if (!fingerDown_) return;
    script_.Release(finger_, now);
    fingerDown_ = false;
}

}  // namespace dashvale::autopilot
