#pragma once

#include <array>

#include "track/TrackPieceContent.h"

namespace dashvale::autopilot {

/// What lies ahead of the player across the pipe, as a cost for each place it could drive to. Places are the
/// pawn's across-track coordinate: 0 in the middle of the floor, the flat floor to ±6.8, then up the wall arcs
/// to the top of the pipe at about ±57. Negative costs are rewards (coins, speed lanes).
class LaneOutlook {
public:
    static constexpr float SAMPLE_STEP = 2.0f;
    static constexpr float REACH = 56.0f;  ///< the furthest place up a wall that is ever considered

    static constexpr int kSamples = static_cast<int>(2.0f * REACH / SAMPLE_STEP) + 1;
    /// What each place costs on a stretch with given lanes, before urgency and flights: one stretch spans many
    /// slices, so it is worked out once for all of them.
    using LaneCosts = std::array<float, kSamples>;

    LaneOutlook();

    static LaneCosts CostsOf(const TrackPieceContent::Lanes& floorLanes, const TrackPieceContent::Lanes& roofLanes);
    /// The lane states of one stretch of track. `urgency` (0..1) scales the costs: near stretches decide.
    /// Floor holes under a place marked airborne cost nothing: the pawn flies over them.
    void AddLanes(const TrackPieceContent::Lanes& floorLanes, const TrackPieceContent::Lanes& roofLanes, float urgency) {
        AddLanes(CostsOf(floorLanes, roofLanes), urgency);
    }
    void AddLanes(const LaneCosts& costs, float urgency);
    /// Places the pawn passes in the air here (after a jump ramp), `halfWidth` either side of `centre`.
    void MarkAirborne(float centre, float halfWidth);
    /// Something not to drive into, `halfWidth` either side of `centre`.
    void AddBlocker(float centre, float halfWidth, float cost);
    /// Something worth driving through.
    void AddReward(float centre, float halfWidth, float value);

    /// The cost of driving at `place` (for tests and the debug log).
    float CostAt(float place) const;

    /// The lane a place is in: floor lanes 0-4 from the left (2 is the flat floor, 1 and 3 the lower walls,
    /// 0 and 4 the middle of the walls) or, for the upper half of the pipe, roof lanes (2 is the ceiling).
    struct Lane {
        bool roof;
        int index;
    };
    static Lane LaneAt(float place);
    /// The across-track coordinate of a point given in the path frame (x across, y up from the floor).
    static float PlaceOf(float frameX, float frameY);

    static float PlaceOfSample(int sample) { return -REACH + static_cast<float>(sample) * SAMPLE_STEP; }

private:

    std::array<float, kSamples> cost_{};
    std::array<float, kSamples> airborne_{};  ///< 1 where the pawn passes in the air, else 0: a mask the lanes' sweep reads
    bool anyAirborne_ = false;

    friend class RoutePlan;
};

}  // namespace dashvale::autopilot
