#include "autopilot/LaneOutlook.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "korvel/math/Math.h"
#include "vehicles/Pawn.h"

namespace dashvale::autopilot {
namespace {

using Segment = TrackPieceContent::TrackPieceSegmentType;

constexpr float kHoleCost = 100.0f;       ///< a fall costs the race
constexpr float kOpenRoofCost = 30.0f;    ///< no wall there: the pawn is pushed back down and loses time
constexpr float kSpeedLaneReward = 4.0f;
constexpr float kEdgeMargin = 1.5f;       ///< units kept from the edge of a hole

Segment StateOf(const TrackPieceContent::Lanes& lanes, int index) {
    if (index < 0 || index >= static_cast<int>(lanes.size())) return Segment::Normal;
    return lanes[static_cast<std::size_t>(index)];
}

}  // namespace

LaneOutlook::LaneOutlook() {
    cost_.fill(0.0f);
    airborne_.fill(0.0f);
}

namespace {

/// The samples that can lie within `halfWidth` of `centre`, first and last: those near that stretch, with one
/// sample of slack either side for the rounding of the test itself; values far out of the pipe's range (or not
/// numbers) give all of them, so nothing rounds differently from a walk over every sample.
std::pair<int, int> SamplesNear(float centre, float halfWidth) {
    constexpr float kNear = 1.0e6f;
    int low = 0, high = LaneOutlook::kSamples - 1;
    if (std::fabs(centre) < kNear && halfWidth >= 0.0f && halfWidth < kNear) {
        const float first = (centre - halfWidth + LaneOutlook::REACH) / LaneOutlook::SAMPLE_STEP - 1.0f;
        const float last = (centre + halfWidth + LaneOutlook::REACH) / LaneOutlook::SAMPLE_STEP + 1.0f;
        low = first <= 0.0f ? 0 : static_cast<int>(std::min(first, static_cast<float>(high) + 1.0f));
        high = last >= static_cast<float>(high) ? high : static_cast<int>(std::max(last, -1.0f));
    }
    return {low, high};
}

bool Within(int sample, float centre, float halfWidth) {
    return std::fabs(LaneOutlook::PlaceOfSample(sample) - centre) <= halfWidth;
}

/// Calls `mark(i)` for every sample whose place lies within `halfWidth` of `centre`.
template <class Mark>
void ForSamplesWithin(float centre, float halfWidth, Mark mark) {
    const auto [low, high] = SamplesNear(centre, halfWidth);
    for (int i = low; i <= high; ++i) {
        if (Within(i, centre, halfWidth)) mark(static_cast<std::size_t>(i));
    }
}

}  // namespace

void LaneOutlook::MarkAirborne(float centre, float halfWidth) {
    // A flight often spans the whole pipe: the mask is set without a branch per sample.
    const auto [low, high] = SamplesNear(centre, halfWidth);
    int any = 0;
    for (int i = low; i <= high; ++i) {
        const int within = Within(i, centre, halfWidth) ? 1 : 0;
        auto& mask = airborne_[static_cast<std::size_t>(i)];
        mask = within != 0 ? 1.0f : mask;
        any |= within;
    }
    if (any != 0) anyAirborne_ = true;
}

LaneOutlook::Lane LaneOutlook::LaneAt(float place) {
    const float side = std::fabs(place);
    if (side <= Pawn::SIDE_RAMP_START) return {false, TrackPieceContent::MIDDLE_LANE};
    // The pawn's own division of the wall arc: quarters of the way from the floor to the top.
    const float t = korvel::math::InverseLerp(Pawn::SIDE_RAMP_START, Pawn::RAMP_START_TO_TOP_DISTANCE, side);
    const bool right = place > 0.0f;
    if (t >= 1.0f) return {true, TrackPieceContent::MIDDLE_LANE};
    if (t > 0.75f) return {true, right ? 3 : 1};
    if (t > 0.5f) return {true, right ? 4 : 0};
    if (t < 0.25f) return {false, right ? 3 : 1};
    return {false, right ? 4 : 0};
}

float LaneOutlook::PlaceOf(float frameX, float frameY) {
    const float side = std::fabs(frameX);
    const float sign = frameX < 0.0f ? -1.0f : 1.0f;
    const float radius = Pawn::SIDE_RAMP_RADIUS;
    if (side <= Pawn::SIDE_RAMP_START) {
        // The flat floor, or the flat ceiling above it.
        if (frameY < radius) return frameX;
        return sign * (Pawn::RAMP_START_TO_TOP_DISTANCE + (Pawn::SIDE_RAMP_START - side));
    }
    // On a wall: the angle around the arc's centre, from straight down (the foot) to straight up (the top).
    const float angle = std::atan2(side - Pawn::SIDE_RAMP_START, radius - frameY);
    return sign * (Pawn::SIDE_RAMP_START + radius * angle);
}

namespace {

/// For every sample, the lanes of its place and of the places `kEdgeMargin` either side: worked out once,
/// since every slice of every plan asks the same.
struct SampleLanes {
    std::array<std::array<LaneOutlook::Lane, 3>, LaneOutlook::kSamples> lanes;
    SampleLanes() {
        for (int i = 0; i < LaneOutlook::kSamples; ++i) {
            const float place = LaneOutlook::PlaceOfSample(i);
            lanes[static_cast<std::size_t>(i)] = {LaneOutlook::LaneAt(place), LaneOutlook::LaneAt(place - kEdgeMargin),
                                                  LaneOutlook::LaneAt(place + kEdgeMargin)};
        }
    }
};

const SampleLanes& Samples() {
    static const SampleLanes samples;
    return samples;
}

}  // namespace

LaneOutlook::LaneCosts LaneOutlook::CostsOf(const TrackPieceContent::Lanes& floorLanes,
                                            const TrackPieceContent::Lanes& roofLanes) {
    const auto costOf = [&](const Lane& lane) {
        const Segment state = StateOf(lane.roof ? roofLanes : floorLanes, lane.index);
        if (state == Segment::Hole) return lane.roof ? kOpenRoofCost : kHoleCost;
        return state == Segment::SpeedLane ? -kSpeedLaneReward : 0.0f;
    };
    const SampleLanes& samples = Samples();
    LaneCosts costs{};
    for (int i = 0; i < kSamples; ++i) {
        const auto& around = samples.lanes[static_cast<std::size_t>(i)];
        // The pawn is not a point: a place at the very edge of a hole is as bad as the hole.
        costs[static_cast<std::size_t>(i)] = std::max({costOf(around[0]), costOf(around[1]), costOf(around[2])});
    }
    return costs;
}

void LaneOutlook::AddLanes(const LaneCosts& costs, float urgency) {
    if (!anyAirborne_) {
        // Nothing is flown over here, which is most of the time: every place counts as it is.
        for (std::size_t i = 0; i < costs.size(); ++i) cost_[i] += costs[i] * urgency;
        return;
    }
    for (std::size_t i = 0; i < costs.size(); ++i) {
        const float cost = costs[i];
        const bool flownOver = airborne_[i] != 0.0f && cost >= kHoleCost;
        cost_[i] += (flownOver ? 0.0f : cost) * urgency;
    }
}

void LaneOutlook::AddBlocker(float centre, float halfWidth, float cost) { AddReward(centre, halfWidth, -cost); }

void LaneOutlook::AddReward(float centre, float halfWidth, float value) {
    ForSamplesWithin(centre, halfWidth, [&](std::size_t i) { cost_[i] -= value; });
}

float LaneOutlook::CostAt(float place) const {
    const float clamped = std::clamp(place, -REACH, REACH);
    const int sample = static_cast<int>(std::lround((clamped + REACH) / SAMPLE_STEP));
    return cost_[static_cast<std::size_t>(std::clamp(sample, 0, kSamples - 1))];
}

}  // namespace dashvale::autopilot
