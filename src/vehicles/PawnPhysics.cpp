/*
 * Moves a pawn inside a pipe-shaped track, in coordinates of the moving path frame, and decides
 * when it lands, jumps or falls out. Two modes share position: in Normal mode x and y are across
 * and up, while in HalfPipe mode x is the distance from the floor's centre along the wall and
 * height follows from it. GroundProbe supplies the floor found below, which the transition checks
 * read, and PawnPhysics copies the last wall sample before SampleSideRamp takes the next.
 */
#include <cmath>

#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/physics/PhysicsWorld.h"
#include "track/JumpRamp.h"
#include "track/PathNode.h"
#include "track/Surface.h"
#include "track/TrackPiece.h"
#include "track/TrackPieceSkin.h"
#include "vehicles/Pawn.h"

namespace dashvale {
namespace {

using korvel::math::Sign;

constexpr float NORMAL_LATERAL_LIMIT = 21.8f;  ///< a free pawn stays inside the pipe's walls
constexpr float ROOF_HEIGHT = 16.0f;           ///< path-frame height above which the pawn is in the upper half
constexpr float CEILING_HEIGHT = 24.0f;        ///< path-frame height above which the pawn hangs from the ceiling
constexpr float PROBE_LIFT = 4.0f;
constexpr float PROBE_LENGTH = 50.0f;
// Lane indices run from negative to positive x: 0 and 1 are the outer and inner lanes of one wall,
// 2 the centre, 3 and 4 the inner and outer lanes of the other.
constexpr int CENTRE_LANE = 2;

using Segment = Pawn::SegmentType;

/// The lane state at `index`; a piece without a skin counts as a closed pipe.
Segment LaneAt(const TrackPieceSkin* skin, bool roof, int index) {
    if (!skin) return Segment::Normal;
    const TrackPieceSkin::Lanes& lanes = roof ? skin->roofSegmentTypes : skin->floorSegmentTypes;
    if (index < 0 || index >= static_cast<int>(lanes.size())) return Segment::Normal;
    return lanes[static_cast<std::size_t>(index)];
}

}  // namespace

// Takes a horizontal x, unlike GetAngledSideRampValuesAt, and solves the circle for its lower
// height. With a radius of 10, a point 6 past the start of the wall lies at 10 - sqrt(100 - 36) =
// 2.
float Pawn::GetHeightOnSideRampAt(float positionX) const {
    const float d = std::fabs(positionX) - SIDE_RAMP_START;
    if (d <= 0.0f) return 0.0f;
    // Beyond the wall's widest point the circle has no height; hold the top of the quarter arc.
    const float clamped = std::fmin(d, SIDE_RAMP_RADIUS);
    return SIDE_RAMP_RADIUS - std::sqrt(SIDE_RAMP_RADIUS * SIDE_RAMP_RADIUS - clamped * clamped);
}

// Bends a distance along the wall onto a half circle. At t = 0 the angle is 180 and the height 0;
// at 0.5 the angle is 90, the widest point, one radius up; at 1 the angle is 0 and the height two
// radii. The side comes from position.x, not from the argument, and t is left in sideRampYT for
// the caller.
std::pair<korvel::Vector2, float> Pawn::GetAngledSideRampValuesAt(float positionX) {
    const float sgn = Sign(position.x);
    const float t = korvel::math::InverseLerp(SIDE_RAMP_START, RAMP_START_TO_TOP_DISTANCE, std::fabs(positionX));
    sideRampYT = t;
    const float angle = (1.0f - t) * 180.0f;
    const float radians = angle * korvel::math::Deg2Rad;
    const korvel::Vector2 point(sgn * (SIDE_RAMP_RADIUS * std::sin(radians) + SIDE_RAMP_START),
                                SIDE_RAMP_RADIUS * std::cos(radians) + SIDE_RAMP_RADIUS);
    return {point, angle};
}

bool Pawn::SlidingDownwards() const {
    return (position.x > 0.0f && velocity.x < 0.0f) || (position.x < 0.0f && velocity.x > 0.0f);
}

bool Pawn::CanFallFromCeiling() const { return pathLocalPosition.y > CEILING_HEIGHT; }

void Pawn::SwitchPhysicsMode(PhysicsMode newPhysicsMode) {
    if (newPhysicsMode == physicsMode) return;
    physicsMode = newPhysicsMode;
    float x = position.x;
    float y = position.y;
    if (physicsMode == PhysicsMode::Normal) {
        // In HalfPipe mode position.x was a distance along the wall, so the horizontal x is taken
        // from the floor position instead.
        x = pathLocalFloorPosition.x;
        if (floorObjectFound) {
            y = floorLocalPoint.y;
        } else {
            // The floor height at this x, mirrored from the top, gives the upper wall: a curve
            // height of 5 becomes the diameter minus 5.
            y = pathLocalPosition.y > ROOF_HEIGHT ? SIDE_RAMP_DIAMETER - pathLocalFloorPosition.y
                                                  : pathLocalFloorPosition.y;
        }
    } else {
        if (std::fabs(x) > SIDE_RAMP_START) {
            const float widest = SIDE_RAMP_START + SIDE_RAMP_RADIUS;
            x = Sign(x) * (SIDE_RAMP_START + SIDE_RAMP_RADIUS * korvel::math::InverseLerp(SIDE_RAMP_START, widest,
                                                                                          std::fabs(x)));
        }
        y = 0.0f;
    }
    position.x = x;
    position.y = y;
    pathLocalPosition = korvel::Vector3(x, y, 0.0f);
}

void Pawn::GroundStateChecks() {
    const float dt = korvel::Time::fixedDeltaTime;
    const Segment seg = currentGroundSegmentType;
    const bool overHole = seg == Segment::Hole;
    auto fallOut = [&] { Death(worldSpaceVelocity * dt, DeathType::Fallout); };
    if (grounded && physicsMode == PhysicsMode::Normal) {
        if (floorObjectFound && groundSurface) {
            Surface* surface = groundSurface.Get();
            if (surface->type == Surface::SurfaceType::SpeedBoost) ToggleSpeedBoost(true, true, surface);
            if (surface->type == Surface::SurfaceType::Normal) ToggleSpeedBoost(false, false, nullptr);
        }
    } else if (grounded) {
        if (driving && Clock() > timeSinceSpeedBoostToggled + 0.2f) {
            const bool lane = seg == Segment::SpeedLane;
            ToggleSpeedBoost(lane, lane, nullptr);
        }
        // The order of the cases matters. Below 4 the pawn falls out at once; higher up it falls
        // out when sliding down the lower half where side jumps are allowed; above 24 it drops
        // from the ceiling; otherwise it leaves the wall once, guarded by jump.
        if (overHole && !floorObjectFound) {
            const PathNode* next = nextPathNode.Get();
            if (localSideRampPosition.y < 4.0f) {
                fallOut();
            } else if (SlidingDownwards() && pathLocalPosition.y < ROOF_HEIGHT && next && next->allowSideJumps) {
                fallOut();
            } else if (CanFallFromCeiling()) {
                LeaveGround(PhysicsMode::Normal);
                // Past the widest point, a growing distance along the wall means a shrinking
                // horizontal x, so the sign flips to keep the pawn moving the same way across the
                // pipe.
                velocity.x = -velocity.x;
            } else if (!jump) {
                jump = true;
                LeaveGround(PhysicsMode::HalfPipe);
            }
        }
    } else if (physicsMode == PhysicsMode::Normal) {
        // Needs a downward velocity, so a pawn that has just jumped is not caught again while
        // still rising.
        if (pathLocalPosition.y < pathLocalFloorPosition.y && velocity.y < 0.0f) {
            Land(floorObjectFound ? PhysicsMode::Normal : PhysicsMode::HalfPipe);
        }
    } else if (pathLocalPosition.y < ROOF_HEIGHT || !overHole) {
        if (!overHole || floorObjectFound) {
            Land(PhysicsMode::HalfPipe);
        } else if (SlidingDownwards()) {
            fallOut();
        }
    }
}

void Pawn::GroundProbe() {
    localGroundNormal = korvel::Vector3(0.0f, 1.0f, 0.0f);
    // Cleared first so every early return below means no floor. groundSurface, floorObject and the
    // ramp fields keep their last values.
    floorObjectFound = false;
    const korvel::Transform* frame = pathSpace.Get();
    const GameLogic* gameLogic = The::gameLogic.Get();
    const korvel::PhysicsWorld* physics = korvel::PhysicsWorld::Of(engine());
    if (!frame || !gameLogic || !physics) return;
    const korvel::Quaternion frameRotation = frame->rotation();
    const korvel::Vector3 origin =
        frame->position() + frameRotation * (pathLocalPosition + korvel::Vector3(0.0f, PROBE_LIFT, 0.0f));
    const auto hit =
        physics->Raycast(origin, frameRotation * korvel::Vector3(0.0f, -1.0f, 0.0f), PROBE_LENGTH,
                         gameLogic->groundLayers);
    if (!hit) return;
    Surface* surface = GetSurfaceComponent(hit->collider);
    if (!surface) return;
    groundSurface = surface;
    if (!surface->IsFloor()) return;
    if (surface->isJumpRamp) {
        // The ramp stays recorded after the pawn leaves it; GroundedFloorTransitions needs that to
        // see that the surface has changed and launch the jump.
        currentRampSurface = surface;
        currentRamp = surface->jumpRamp;
    }
    floorObject = surface;
    floorObjectFound = true;
    floorWorldPoint = hit->point;
    floorLocalPoint = frame->InverseTransformPoint(hit->point);
    localGroundNormal = frame->InverseTransformDirection(hit->normal);
}

void Pawn::GroundedFloorTransitions() {
    if (floorObjectFound) {
        if (physicsMode == PhysicsMode::Normal) {
            if (currentRamp && currentRampSurface != groundSurface) JumpFromRamp();
        } else if (pathLocalPosition.y <= ROOF_HEIGHT) {
            SwitchPhysicsMode(PhysicsMode::Normal);
        }
        return;
    }
    if (physicsMode != PhysicsMode::Normal) return;
    // A pawn at height 3 with the wall curve at 2.6 passes, since 2.6 >= 2.5, and rolls on in
    // HalfPipe mode; at 2.4 it jumps from a ramp or leaves the ground.
    if (localSideRampPosition.y >= pathLocalPosition.y - 0.5f) {
        SwitchPhysicsMode(PhysicsMode::HalfPipe);
    } else if (currentRamp) {
        JumpFromRamp();
    } else {
        LeaveGround(PhysicsMode::Normal);
    }
}

void Pawn::PawnPhysics() {
    const float dt = korvel::Time::fixedDeltaTime;
    if (grounded) {
        velocity.y = 0.0f;
        if (physicsMode == PhysicsMode::HalfPipe) {
            pathLocalRotation = korvel::math::Lerp(pathLocalRotation, localSideRampRotation, dt * 20.0f);
            pathLocalPosition = localSideRampPosition;
            if (const korvel::Transform* frame = pathSpace.Get()) movingDownhill = std::fabs(frame->forward().y) > 0.2f;
            roll = korvel::math::LerpAngle(roll, korvel::math::ToEuler(pathLocalRotation).z, dt * 32.0f);
            if (pathLocalPosition.y > CEILING_HEIGHT && korvel::math::Magnitude(velocity) < 4.0f) {
                LeaveGround(PhysicsMode::Normal);  // too slow to stay on the ceiling
            }
        } else {
            pathLocalRotation = korvel::math::Identity();
            roll = korvel::math::LerpAngle(roll, 0.0f, dt * 32.0f);
            pathLocalPosition.x = position.x;
            // pathLocalFloorPosition is filled by UpdatePositions, so that has to run after a
            // probe for the pawn to sit at the current height.
            pathLocalPosition.y = position.y = pathLocalFloorPosition.y;
        }
    } else if (physicsMode == PhysicsMode::HalfPipe) {
        pathLocalRotation = korvel::math::Lerp(pathLocalRotation, localSideRampRotation, dt * 10.0f);
        pathLocalPosition = localSideRampPosition;
        // Gravity pulls the arc coordinate back toward the floor's centre and damps the climb.
        const float before = velocity.x;
        const float pull = position.x > 0.0f ? Gravity() * dt : -Gravity() * dt;
        velocity.x += pull;
        if ((position.x > 0.0f && before > 0.0f) || (position.x <= 0.0f && before < 0.0f)) {
            velocity.x += velocity.x * -2.5f * dt;
        }
        roll = korvel::math::LerpAngle(roll, korvel::math::ToEuler(pathLocalRotation).z, dt * 5.0f);
    } else {
        velocity.y += Gravity() * dt;
        pathLocalRotation = korvel::math::Identity();
        roll = korvel::math::LerpAngle(roll, 0.0f, dt * 5.0f);
        pathLocalPosition = korvel::Vector3(position.x, position.y, 0.0f);
    }
    SampleSideRamp();
}

void Pawn::SampleSideRamp() {
    const float sgn = Sign(position.x);
    if (physicsMode == PhysicsMode::Normal) {
        localSideRampRotation = korvel::math::Identity();
        localSideRampPosition.x = position.x;
        localSideRampPosition.y = GetHeightOnSideRampAt(position.x);
        if (std::fabs(position.x) > NORMAL_LATERAL_LIMIT) {
            position.x = sgn * NORMAL_LATERAL_LIMIT;
            velocity.x = 0.0f;
        }
        return;
    }
    const TrackPiece* piece = currentTrackPiece.Get();
    const TrackPieceSkin* skin = piece ? piece->trackPieceSkin.Get() : nullptr;
    const float x = position.x;
    if (std::fabs(x) <= SIDE_RAMP_START) {
        currentGroundSegmentType = LaneAt(skin, false, CENTRE_LANE);
        localSideRampRotation = korvel::math::Identity();
        localSideRampPosition.x = x;
        localSideRampPosition.y = 0.0f;
        return;
    }
    const auto [point, angle] = GetAngledSideRampValuesAt(std::fabs(x));
    const float t = sideRampYT;
    // From the foot up, t to 0.25 is the inner floor lane, to 0.5 the outer floor lane, to 0.75
    // the outer roof lane, and below 1 the inner roof lane.
    const int inner = sgn > 0.0f ? 3 : 1;
    const int outer = sgn > 0.0f ? 4 : 0;
    if (t >= 1.0f) {
        currentGroundSegmentType = LaneAt(skin, true, CENTRE_LANE);
        // With the wall starting at 5 and ending at 40, an x of 42 lies 2 past the top, at
        // horizontal 3.
        localSideRampPosition.x = sgn * SIDE_RAMP_START - (x - sgn * RAMP_START_TO_TOP_DISTANCE);
        localSideRampRotation = korvel::math::Euler(0.0f, 0.0f, 180.0f);
        const float vx = velocity.x;
        if ((vx < 0.0f && x < 0.0f && localSideRampPosition.x > 0.0f) ||
            (vx > 0.0f && x > 0.0f && localSideRampPosition.x < 0.0f)) {
            // Past the top centre: carry on down the opposite wall.
            localSideRampPosition.x = -localSideRampPosition.x;
            // velocity.x keeps its sign: on the opposite side the same sign shortens the distance,
            // which carries the pawn from the ceiling down that wall.
            position.x = -position.x;
        }
        localSideRampPosition.y = point.y;
        return;
    }
    if (t > 0.5f) {
        currentGroundSegmentType = LaneAt(skin, true, t > 0.75f ? inner : outer);
        if (grounded && currentGroundSegmentType == Segment::Hole) {
            const PathNode* next = nextPathNode.Get();
            if (next && next->allowSideJumps) {
                if (!jump) {
                    jump = true;
                    LeaveGround(PhysicsMode::HalfPipe);
                }
            } else {
                velocity.x = x > 0.0f ? -5.0f : 5.0f;  // pushed back down the wall
            }
        }
    } else {
        currentGroundSegmentType = LaneAt(skin, false, t < 0.25f ? inner : outer);
    }
    localSideRampPosition.x = point.x;
    localSideRampPosition.y = point.y;
    // At the foot, angle 180 gives 0 on the positive side and 360 on the other, both level; at the
    // widest point, angle 90 gives 90 and 270.
    localSideRampRotation = korvel::math::Euler(0.0f, 0.0f, 180.0f - sgn * angle);
}

}  // namespace dashvale
