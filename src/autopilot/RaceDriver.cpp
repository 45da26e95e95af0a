#include "autopilot/RaceDriver.h"

#include <algorithm>
#include <cmath>

#include "autopilot/RoutePlan.h"
#include "config/GameConfigSource.h"
#include "items/Coin.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/input/ScriptedInput.h"
#include "korvel/render/Renderer.h"
#include "props/Prop.h"
#include "racers/Player.h"
#include "track/JumpRamp.h"
#include "track/Surface.h"
#include "track/Track.h"
#include "track/TrackPiece.h"
#include "track/TrackPieceSkin.h"

namespace dashvale::autopilot {
namespace {

constexpr float kLookAhead = 140.0f;     ///< track units: a little over a second at racing speed
constexpr float kSureDistance = 45.0f;
constexpr float kReachMargin = 30.0f;    ///< track units: the largest prop is shorter than this   ///< nearer than this, a hazard counts in full
constexpr float kObstacleCost = 60.0f;
constexpr float kCoinValue = 1.5f;
constexpr float kRampValue = 3.0f;
constexpr float kFlightSeconds = 0.7f;   ///< how long a ramp keeps the pawn in the air, roughly
constexpr int kSlices = 14;
constexpr float kReachPerSlice = 4.0f;   ///< units across the pawn can move while it covers one slice
constexpr int kAimSlice = 2;
constexpr int kStepsPerPlan = 2;
constexpr float kDistractionsPerSecond = 0.3f;
constexpr double kDistractionMin = 0.25;  ///< s
constexpr double kDistractionMax = 0.6;             ///< the slice whose place the steering heads for
constexpr float kPawnHalfWidth = 1.6f;
constexpr float kSteerGain = 3.5f;        ///< degrees per unit of distance to the target place
constexpr float kSteerDamping = 0.35f;    ///< degrees per unit/s of sideways speed
constexpr float kSteerLimit = 55.0f;
constexpr double kStuckTime = 1.5;      ///< s without progress that count as stuck
constexpr float kStuckProgress = 6.0f;   ///< track units that count as progress
constexpr float kEdgeMargin = 0.06f;      ///< of the screen width: nearer the edge the finger lifts and re-centres

/// How much a hazard `ahead` units down the track weighs now.
float Urgency(float ahead) {
    if (ahead <= kSureDistance) return 1.0f;
    return std::max(0.15f, 1.0f - (ahead - kSureDistance) / (kLookAhead - kSureDistance));
}

/// Where a thing lies along and across the track from the player: its place across the pipe, half its width,
/// and its nearest and furthest distance ahead.
struct Extent {
    float place, halfWidth, near, far;
};

/// A world point in the player's path frame: x across, y up, z ahead.
korvel::Vector3 InFrame(const Player& player, const korvel::Vector3& world) {
    const korvel::Transform* frame = player.pathSpace.Get();
    if (!frame) return world - player.transform()->position();
    return frame->InverseTransformPoint(world);
}

/// Whether a thing at `world` can matter to the plan at all: a cheap test before measuring it.
bool WithinReach(const Player& player, const korvel::Vector3& world) {
    const float ahead = InFrame(player, world).z;
    return ahead > -kReachMargin && ahead < kLookAhead + kReachMargin;
}

/// The extent of everything `prop` draws: the corners of its box, seen from the player's path frame.
Extent ExtentOf(const Player& player, const Prop& prop) {
    const std::vector<korvel::Renderer*> renderers = prop.GetComponentsInChildren<korvel::Renderer>();
    korvel::Bounds box{prop.transform()->position(), korvel::Vector3(1.0f)};
    if (!renderers.empty()) box = renderers.front()->bounds();
    for (const korvel::Renderer* renderer : renderers) {
        const korvel::Bounds part = renderer->bounds();
        box.Encapsulate(part.min());
        box.Encapsulate(part.max());
    }
    korvel::Vector3 low(1.0e30f), high(-1.0e30f);
    for (int corner = 0; corner < 8; ++corner) {
        const korvel::Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        const korvel::Vector3 local = InFrame(player, box.center + sign * box.extents);
        low = glm::min(low, local);
        high = glm::max(high, local);
    }
    const korvel::Vector3 middle = (low + high) * 0.5f;
    const float place = LaneOutlook::PlaceOf(middle.x, middle.y);
    // Across the pipe its width is measured along the arc, from its two sides.
    const float halfWidth =
        0.5f * std::fabs(LaneOutlook::PlaceOf(high.x, middle.y) - LaneOutlook::PlaceOf(low.x, middle.y));
    return Extent{place, halfWidth, low.z, high.z};
}

}  // namespace

float RaceDriver::SteeringFor(float place, float lateralSpeed, float target) {
    return std::clamp(kSteerGain * (target - place) - kSteerDamping * lateralSpeed, -kSteerLimit, kSteerLimit);
}

void RaceDriver::Survey(const Player& player, const Track& track, RoutePlan& plan) const {
    const float z = player.position.z;
    // Ramps first: the holes they carry the pawn over must not scare it off them.
    const float flight = std::max(player.velocity.z, 40.0f) * kFlightSeconds;
    for (const korvel::Ref<Prop>& ref : track.props) {
        const auto* ramp = dynamic_cast<const JumpRamp*>(ref.Get());
        if (!ramp || !ramp->gameObject()->activeInHierarchy()) continue;
        if (!WithinReach(player, ramp->transform()->position())) continue;
        const Extent extent = ExtentOf(player, *ramp);
        if (extent.far < 0.0f || extent.near > kLookAhead) continue;
        for (float ahead = std::max(extent.near, 0.0f); ahead <= extent.far + flight; ahead += plan.sliceLength()) {
            if (LaneOutlook* slice = plan.SliceAt(ahead)) slice->MarkAirborne(extent.place, extent.halfWidth);
        }
        if (LaneOutlook* slice = plan.SliceAt(extent.near)) slice->AddReward(extent.place, extent.halfWidth, kRampValue);
    }
    for (int k = 0; k < plan.sliceCount(); ++k) {
        const float at = z + (static_cast<float>(k) + 0.5f) * plan.sliceLength();
        for (const korvel::Ref<TrackPiece>& ref : track.allTrackPieces) {
            const TrackPiece* piece = ref.Get();
            if (!piece || at < piece->startTrackPosition || at >= piece->endTrackPosition) continue;
            if (const TrackPieceSkin* skin = piece->trackPieceSkin.Get()) {
                plan.slice(k).AddLanes(skin->floorSegmentTypes, skin->roofSegmentTypes, Urgency(at - z));
            }
            break;
        }
    }
    const auto block = [&](const Extent& extent) {
        if (extent.far < -2.0f || extent.near > kLookAhead) return;
        for (float ahead = std::max(extent.near, 0.0f); ahead <= extent.far; ahead += plan.sliceLength() * 0.5f) {
            if (LaneOutlook* slice = plan.SliceAt(ahead)) {
                slice->AddBlocker(extent.place, extent.halfWidth + kPawnHalfWidth, kObstacleCost * Urgency(ahead));
            }
        }
    };
    for (const korvel::Ref<Obstacle>& ref : track.obstacles) {
        const Obstacle* obstacle = ref.Get();
        if (!obstacle || !obstacle->gameObject()->activeInHierarchy()) continue;
        const korvel::Vector3 local = InFrame(player, obstacle->transform()->TransformPoint(obstacle->avoidanceCenter));
        const float radius = std::min(obstacle->avoidanceRadius, 12.0f) * 0.6f;
        block(Extent{LaneOutlook::PlaceOf(local.x, local.y), radius, local.z - radius, local.z + radius});
    }
    for (const korvel::Ref<Prop>& ref : track.props) {
        const Prop* prop = ref.Get();
        if (!prop || !prop->pawnBlocker || prop->broken || dynamic_cast<const JumpRamp*>(prop)) continue;
        if (!prop->gameObject()->activeInHierarchy() || !WithinReach(player, prop->transform()->position())) continue;
        block(ExtentOf(player, *prop));
    }
    for (const korvel::Ref<Coin>& ref : track.coins) {
        const Coin* coin = ref.Get();
        if (!coin || coin->collected || !coin->gameObject()->activeInHierarchy()) continue;
        const korvel::Vector3 local = InFrame(player, coin->transform()->position());
        if (local.z < 3.0f) continue;
        if (LaneOutlook* slice = plan.SliceAt(local.z)) {
            slice->AddReward(LaneOutlook::PlaceOf(local.x, local.y), kPawnHalfWidth, kCoinValue);
        }
    }
}

void RaceDriver::Drive(const Player& player, const Track* track, int screenWidth, int screenHeight, double now) {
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
        if (track) Survey(player, *track, plan);
        AvoidWhereStuck(player, now, plan);
        target_ = plan.Plan(player.position.x, kReachPerSlice, kAimSlice);
    }
    MoveFinger(player, SteeringFor(player.position.x, player.velocity.x, target_), screenWidth, now);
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
