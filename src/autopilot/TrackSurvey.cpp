#include "autopilot/TrackSurvey.h"

#include <algorithm>
#include <cmath>

#include "autopilot/RoutePlan.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/physics/PhysicsSettings.h"
#include "korvel/physics/PhysicsWorld.h"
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

constexpr float kSureDistance = 45.0f;   ///< nearer than this, a hazard counts in full
constexpr float kReachMargin = 30.0f;    ///< track units: the largest prop is shorter than this
constexpr float kObstacleCost = 60.0f;
constexpr float kRampValue = 3.0f;
constexpr float kFlightSeconds = 0.7f;   ///< how long a ramp without a take-off point keeps the pawn up, roughly
constexpr float kPlanSpeed = 40.0f;      ///< the slowest speed flights are worked out for
constexpr float kPawnHalfWidth = 1.6f;
constexpr float kUpDrag = 3.0f;          ///< 1/s: the pawn's air drag while it still rises
constexpr float kFlightStep = 0.02f;     ///< s: the pawn's physics step
constexpr int kFlightSteps = 600;        ///< a flight is never worked out for longer than this many steps

/// How much a hazard `ahead` units down the track weighs now, for a plan that looks `lookAhead` units ahead.
float Urgency(float ahead, float lookAhead) {
    if (ahead <= kSureDistance || lookAhead <= kSureDistance) return 1.0f;
    return std::max(0.15f, 1.0f - (ahead - kSureDistance) / (lookAhead - kSureDistance));
}

/// Calls `mark(slice, ahead)` once for every slice the stretch `from`..`to` units ahead touches, with the
/// distance to the slice's middle. However long the stretch (or not a number), no more than the plan's slices.
template <class Mark>
void ForSlices(RoutePlan& plan, float from, float to, Mark mark) {
    const float length = plan.sliceLength() * static_cast<float>(plan.sliceCount());
    from = std::max(from, 0.0f);
    to = std::min(to, length);
    if (!(from <= to) || !(plan.sliceLength() > 0.0f)) return;
    const int first = static_cast<int>(from / plan.sliceLength());
    const int last = std::min(static_cast<int>(to / plan.sliceLength()), plan.sliceCount() - 1);
    for (int k = first; k <= last; ++k) mark(plan.slice(k), (static_cast<float>(k) + 0.5f) * plan.sliceLength());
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
bool WithinReach(const Player& player, const korvel::Vector3& world, float lookAhead) {
    const float ahead = InFrame(player, world).z;
    return ahead > -kReachMargin && ahead < lookAhead + kReachMargin;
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

float GravityOf(const Player& player) {
    if (const korvel::PhysicsWorld* world = korvel::PhysicsWorld::Of(player.engine())) return world->gravity().y;
    return korvel::PhysicsSettings{}.gravity.y;
}

}  // namespace

float TrackSurvey::FlightLength(float forwardSpeed, float upSpeed, float height, float gravity) {
    if (!std::isfinite(forwardSpeed) || !std::isfinite(upSpeed) || !std::isfinite(height) || !std::isfinite(gravity) ||
        forwardSpeed <= 0.0f) {
        return 0.0f;
    }
    // The pawn's own order within a step: move, land when below the floor on the way down, then gravity, and
    // the drag that only holds back a rising pawn.
    float y = height;
    float vy = upSpeed;
    int steps = 0;
    while (steps < kFlightSteps) {
        ++steps;
        y += vy * kFlightStep;
        if (y < 0.0f && vy < 0.0f) break;
        vy += gravity * kFlightStep;
        if (vy > 0.0f) vy -= kUpDrag * vy * kFlightStep;
    }
    return forwardSpeed * kFlightStep * static_cast<float>(steps);
}

const LaneOutlook::LaneCosts& TrackSurvey::CostsOf(const TrackPieceContent::Lanes& floor,
                                                   const TrackPieceContent::Lanes& roof) const {
    // Kept by the lanes themselves, not by piece: the answer for a pattern never changes.
    for (const CostedLanes& known : costed_) {
        if (known.floor == floor && known.roof == roof) return known.costs;
    }
    constexpr std::size_t kMostPatterns = 64;  ///< a track shows far fewer; past this the oldest goes
    if (costed_.size() >= kMostPatterns) costed_.erase(costed_.begin());
    costed_.push_back(CostedLanes{floor, roof, LaneOutlook::CostsOf(floor, roof)});
    return costed_.back().costs;
}

void TrackSurvey::MarkFlights(const Player& player, const Track& track, RoutePlan& plan) const {
    const float lookAhead = plan.sliceLength() * static_cast<float>(plan.sliceCount());
    const float speed = std::max(player.velocity.z, kPlanSpeed);
    const float gravity = GravityOf(player);
    // Up in the air the holes below do not matter; the lanes where the pawn comes down do.
    if (!player.grounded && !player.dead && player.physicsMode == Pawn::PhysicsMode::Normal) {
        const float left = FlightLength(speed, player.velocity.y, player.position.y - player.pathLocalFloorPosition.y,
                                        gravity);
        ForSlices(plan, 0.0f, left - plan.sliceLength(),
                  [](LaneOutlook& slice, float) { slice.MarkAirborne(0.0f, LaneOutlook::REACH); });
    }
    // A ramp carries the pawn over what lies behind it, as far as its take-off throws it at this speed.
    for (const korvel::Ref<Prop>& ref : track.props) {
        // Most of a track's props are out of sight and switched off: that is asked before what kind they are.
        const Prop* prop = ref.Get();
        if (!prop || !prop->gameObject()->activeInHierarchy()) continue;
        const auto* ramp = dynamic_cast<const JumpRamp*>(prop);
        if (!ramp || !WithinReach(player, ramp->transform()->position(), lookAhead)) continue;
        const Extent extent = ExtentOf(player, *ramp);
        if (extent.far < 0.0f || extent.near > lookAhead) continue;
        float landing = extent.far + speed * kFlightSeconds;
        if (const korvel::Transform* launch = ramp->jumpPoint.Get()) {
            const korvel::Vector3 takeOff = InFrame(player, launch->position());
            landing = takeOff.z + FlightLength(speed, launch->forward().y * speed, takeOff.y, gravity);
        }
        ForSlices(plan, extent.near, std::max(extent.far, landing - plan.sliceLength()), [&](LaneOutlook& slice, float) {
            // Only where the pawn is squarely on the ramp: at its very edge it misses it.
            slice.MarkAirborne(extent.place, std::max(extent.halfWidth - kPawnHalfWidth, 0.5f * extent.halfWidth));
        });
        if (LaneOutlook* slice = plan.SliceAt(extent.near)) slice->AddReward(extent.place, extent.halfWidth, kRampValue);
    }
}

void TrackSurvey::MarkCrashes(const Player& player, RoutePlan& plan) const {
    for (const Crash& crash : crashes_) {
        const float ahead = crash.z - player.position.z;
        ForSlices(plan, ahead - CRASH_LEAD, ahead, [&](LaneOutlook& slice, float) {
            slice.AddBlocker(crash.place, CRASH_WIDTH, CRASH_COST * static_cast<float>(crash.count));
        });
    }
}

void TrackSurvey::Survey(const Player& player, const Track& track, RoutePlan& plan) const {
    const float z = player.position.z;
    const float lookAhead = plan.sliceLength() * static_cast<float>(plan.sliceCount());
    // Flights first: the holes they carry the pawn over must not scare it off its ramp.
    MarkFlights(player, track, plan);
    // Each slice takes its lanes from the first piece in the track's list that holds its middle. The middles
    // run one way along the plan, so a piece that holds none of them is passed over on its ends alone.
    struct SliceMiddle {
        float at;
        const TrackPiece* piece;
    };
    std::vector<SliceMiddle> middles(static_cast<std::size_t>(plan.sliceCount()));
    for (int k = 0; k < plan.sliceCount(); ++k) {
        middles[static_cast<std::size_t>(k)] = {z + (static_cast<float>(k) + 0.5f) * plan.sliceLength(), nullptr};
    }
    const float nearest = std::min(middles.front().at, middles.back().at);
    const float furthest = std::max(middles.front().at, middles.back().at);
    std::size_t unplaced = middles.size();
    for (const korvel::Ref<TrackPiece>& ref : track.allTrackPieces) {
        if (unplaced == 0) break;
        const TrackPiece* piece = ref.Get();
        if (!piece || piece->endTrackPosition <= nearest || piece->startTrackPosition > furthest) continue;
        for (SliceMiddle& middle : middles) {
            if (middle.piece || middle.at < piece->startTrackPosition || middle.at >= piece->endTrackPosition) continue;
            middle.piece = piece;
            --unplaced;
        }
    }
    // A piece spans several slices: its lanes' costs are looked up once for the run of them.
    const TrackPieceSkin* costedSkin = nullptr;
    const LaneOutlook::LaneCosts* costs = nullptr;
    for (int k = 0; k < plan.sliceCount(); ++k) {
        const TrackPiece* piece = middles[static_cast<std::size_t>(k)].piece;
        if (!piece) continue;
        if (const TrackPieceSkin* skin = piece->trackPieceSkin.Get()) {
            if (skin != costedSkin) {
                costs = &CostsOf(skin->floorSegmentTypes, skin->roofSegmentTypes);
                costedSkin = skin;
            }
            const float ahead = (static_cast<float>(k) + 0.5f) * plan.sliceLength();
            plan.slice(k).AddLanes(*costs, Urgency(ahead, lookAhead));
        }
    }
    const auto block = [&](const Extent& extent) {
        if (extent.far < -2.0f || extent.near > lookAhead) return;
        ForSlices(plan, extent.near, extent.far, [&](LaneOutlook& slice, float ahead) {
            slice.AddBlocker(extent.place, extent.halfWidth + kPawnHalfWidth, kObstacleCost * Urgency(ahead, lookAhead));
        });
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
        if (!prop || !prop->pawnBlocker || prop->broken || !prop->gameObject()->activeInHierarchy()) continue;
        if (dynamic_cast<const JumpRamp*>(prop) || !WithinReach(player, prop->transform()->position(), lookAhead)) continue;
        block(ExtentOf(player, *prop));
    }
    MarkCrashes(player, plan);
}

void TrackSurvey::RememberCrash(float z, float place) {
    if (!std::isfinite(z) || !std::isfinite(place)) return;
    for (Crash& crash : crashes_) {
        if (std::fabs(crash.z - z) < CRASH_WIDTH * 2.0f && std::fabs(crash.place - place) < CRASH_WIDTH) {
            ++crash.count;
            return;
        }
    }
    if (static_cast<int>(crashes_.size()) >= MAX_CRASHES) crashes_.erase(crashes_.begin());
    crashes_.push_back(Crash{z, place, 1});
}

}  // namespace dashvale::autopilot
