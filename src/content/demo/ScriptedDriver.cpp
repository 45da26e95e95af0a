#include "content/demo/ScriptedDriver.h"

#include <cmath>
#include <optional>

#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "track/JumpRamp.h"
#include "track/TrackPiece.h"
#include "track/TrackPieceSkin.h"
#include "track/Track.h"
#include "vehicles/Pawn.h"
#include "world/World.h"

namespace dashvale::demo {
namespace {

constexpr float CLIMB_HEADING = 55.0f;  ///< degrees: steep enough to climb, not so steep the pawn stalls
constexpr float CEILING_HEIGHT = 24.0f;
constexpr float CLIMB_REST = 4.0f;      ///< s on the floor between two climbs
constexpr float LANE_STEER = 3.0f;      ///< degrees of heading per unit off the safe lane
constexpr float LANE_SWITCH_AHEAD = 50.0f;  ///< units before a piece ends its lanes give way to the next's

using Segment = TrackPieceContent::TrackPieceSegmentType;

/// Arc coordinates of the middles of the floor lanes, in lane order (outer left … outer right).
constexpr float FLOOR_LANE_MIDDLES[] = {-25.0f, -13.0f, 0.0f, 13.0f, 25.0f};

/// The floor lane an arc coordinate lies on.
int FloorLaneAt(float x) {
    const float s = std::fabs(x);
    const int away = s <= Pawn::SIDE_RAMP_START ? 0 : s <= 19.4f ? 1 : 2;
    return x >= 0.0f ? 2 + away : 2 - away;
}

bool LaneOpen(const TrackPiece* piece, int lane, bool roof) {
    const TrackPieceSkin* skin = piece ? piece->trackPieceSkin.Get() : nullptr;
    if (!skin) return true;
    const auto& lanes = roof ? skin->roofSegmentTypes : skin->floorSegmentTypes;
    return lane < 0 || lane >= static_cast<int>(lanes.size()) || lanes[static_cast<std::size_t>(lane)] != Segment::Hole;
}

/// The piece whose lanes count now: the one under the pawn, or the next one just before the pawn reaches it,
/// so that a lane change lands on the boundary.
const TrackPiece* LanePiece(const Pawn& driven) {
    const TrackPiece* current = driven.currentTrackPiece.Get();
    const TrackPiece* next = driven.nextTrackPiece.Get();
    if (current && next && current->endTrackPosition - driven.position.z < LANE_SWITCH_AHEAD) return next;
    return current;
}

bool LaneOpenAhead(const Pawn& driven, int lane, bool roof) {
    return LaneOpen(LanePiece(driven), lane, roof) && LaneOpen(driven.currentTrackPiece.Get(), lane, roof);
}

}  // namespace

// A floor hole ahead beats every style: steer for the nearest open lane, if there is one.
std::optional<float> ScriptedDriver::AvoidHoles(const Pawn& driven) {
    if (driven.physicsMode != Pawn::PhysicsMode::HalfPipe || driven.pathLocalPosition.y > 16.0f) return std::nullopt;
    const float x = driven.position.x;
    if (LaneOpenAhead(driven, FloorLaneAt(x), false)) return std::nullopt;
    float best = 1.0e9f;
    std::optional<float> target;
    for (int lane = 0; lane < 5; ++lane) {
        if (!LaneOpen(LanePiece(driven), lane, false)) continue;
        // Lanes that are open here too come first: getting there crosses no hole.
        const float penalty = LaneOpen(driven.currentTrackPiece.Get(), lane, false) ? 0.0f : 100.0f;
        const float middle = FLOOR_LANE_MIDDLES[lane];
        if (std::fabs(middle - x) + penalty < best) {
            best = std::fabs(middle - x) + penalty;
            target = middle;
        }
    }
    // No way round without crossing a hole: a ramp ahead jumps it, if there is one.
    if (best >= 100.0f || !target) {
        if (const std::optional<float> ramp = TowardRamp(driven)) return ramp;
    }
    if (!target) return std::nullopt;
    return (*target - x) * LANE_STEER;
}

bool ScriptedDriver::RoofOpenAhead(const Pawn& driven) const {
    const int inner = side > 0.0f ? 3 : 1;
    const int outer = side > 0.0f ? 4 : 0;
    return LaneOpenAhead(driven, inner, true) && LaneOpenAhead(driven, outer, true) && LaneOpenAhead(driven, 2, true);
}

void ScriptedDriver::FixedUpdate() {
    Pawn* driven = pawn.Get();
    if (!driven || driven->dead || driven->raceFinished) return;
    const float dt = korvel::Time::fixedDeltaTime;
    const float seconds = korvel::Time::time;
    if (seconds < holdUntil) {
        driven->StopRacing();  // whoever else would start it waits too
        return;
    }
    if (!driven->driving) driven->StartRacing();
    driven->directionTarget =
        korvel::math::Clamp(Heading(*driven, seconds), -Pawn::MAX_TURN_ANGLE, Pawn::MAX_TURN_ANGLE);
    driven->Accelerate(dt, 1.0f, false);
    driven->LimitVelocity();
}

float ScriptedDriver::Heading(const Pawn& driven, float seconds) {
    if (const std::optional<float> dodge = AvoidHoles(driven)) return *dodge;
    switch (style) {
        case Style::CeilingRun: return CeilingHeading(driven, seconds);
        case Style::RampSeeker: return RampHeading(driven, seconds);
        case Style::Weave: break;
    }
    return WeaveHeading(seconds);
}

float ScriptedDriver::WeaveHeading(float seconds) const {
    return std::sin((seconds + phase) * 2.0f * korvel::math::Pi / WEAVE_PERIOD) * 35.0f;
}

// Up one wall, straight along the ceiling for a while, then back down the same wall to rest.
float ScriptedDriver::CeilingHeading(const Pawn& driven, float seconds) {
    const bool onCeiling = driven.pathLocalPosition.y > CEILING_HEIGHT;
    if (onCeiling && ceilingSince_ < 0.0f) ceilingSince_ = seconds;
    if (!onCeiling && ceilingSince_ >= 0.0f) {
        ceilingSince_ = -1.0f;
        cooldownUntil_ = seconds + CLIMB_REST;
    }
    if (ceilingSince_ >= 0.0f) return seconds - ceilingSince_ < CEILING_HOLD ? 0.0f : -side * CLIMB_HEADING;
    if (seconds < firstClimbAt) return WeaveHeading(seconds);
    if (seconds < cooldownUntil_ || !RoofOpenAhead(driven)) return WeaveHeading(seconds) * 0.3f;
    return side * CLIMB_HEADING;
}

float ScriptedDriver::RampHeading(const Pawn& driven, float seconds) {
    return TowardRamp(driven).value_or(WeaveHeading(seconds) * 0.5f);
}

std::optional<float> ScriptedDriver::TowardRamp(const Pawn& driven) {
    const World* world = The::world.Get();
    const Track* track = world ? world->track.Get() : nullptr;
    const korvel::Transform* frame = driven.pathSpace.Get();
    if (!track || !frame) return std::nullopt;
    float nearest = RAMP_LOOKAHEAD;
    std::optional<float> lateral;
    for (const korvel::Ref<JumpRamp>& ref : RampsOf(*track)) {
        const JumpRamp* ramp = ref.Get();
        if (!ramp || !ramp->gameObject()->activeInHierarchy()) continue;
        const korvel::Vector3 local = frame->InverseTransformPoint(ramp->transform()->position());
        if (local.z < 2.0f || local.z > nearest) continue;
        nearest = local.z;
        lateral = local.x;
    }
    if (!lateral) return std::nullopt;
    const float offset = *lateral - driven.pathLocalPosition.x;
    return std::atan2(offset, nearest) * korvel::math::Rad2Deg * 2.0f;
}

const std::vector<korvel::Ref<JumpRamp>>& ScriptedDriver::RampsOf(const Track& track) {
    if (track.GetObjectId() == rampTrack_ && track.props.size() == rampPropCount_) return ramps_;
    rampTrack_ = track.GetObjectId();
    rampPropCount_ = track.props.size();
    ramps_.clear();
    for (const korvel::Ref<Prop>& ref : track.props) {
        if (auto* ramp = dynamic_cast<JumpRamp*>(ref.Get())) ramps_.emplace_back(ramp);
    }
    return ramps_;
}

void ScriptedDriver::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(pawn);
}

}  // namespace dashvale::demo
