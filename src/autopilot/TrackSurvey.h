#pragma once

#include <vector>

#include "autopilot/LaneOutlook.h"

namespace dashvale {
class Player;
class Track;
}  // namespace dashvale

namespace dashvale::autopilot {

class RoutePlan;

/// What the driver makes of the track ahead, as costs on a route plan: the lanes and their holes, the ramps
/// and how far they throw the pawn, obstacles, and the places it crashed at before in this race. The
/// work is bounded by the plan's slices, not by the pawn's speed or the size of what it sees.
class TrackSurvey {
public:
    static constexpr float CRASH_LEAD = 30.0f;   ///< track units before a remembered crash where it is steered clear of
    static constexpr float CRASH_WIDTH = 5.0f;   ///< units either side of the crash's place across the pipe
    static constexpr float CRASH_COST = 40.0f;   ///< per crash at that spot: a spot that keeps killing weighs more
    static constexpr int MAX_CRASHES = 64;       ///< spots remembered; the oldest is forgotten first

    /// Track units a pawn covers in the air when it leaves the ground `height` units above the floor, rising at
    /// `upSpeed` and moving on at `forwardSpeed`, by the pawn's own air physics (`gravity`, units/s², and the
    /// drag on the way up). Zero for a pawn going nowhere or values that are not numbers; a flight that would
    /// never end is cut off after a long one.
    static float FlightLength(float forwardSpeed, float upSpeed, float height, float gravity);

    void Survey(const Player& player, const Track& track, RoutePlan& plan) const;

    /// The pawn fell or crashed at `z` along the track, `place` across it.
    void RememberCrash(float z, float place);
    /// A new race: the old track's crash spots mean nothing on this one.
    void Forget() {
        crashes_.clear();
        costed_.clear();
    }
    int crashSpots() const { return static_cast<int>(crashes_.size()); }

private:
    struct Crash {
        float z, place;
        int count;
    };

    /// Lanes seen before and what their places cost: a track repeats a handful of lane patterns.
    struct CostedLanes {
        TrackPieceContent::Lanes floor, roof;
        LaneOutlook::LaneCosts costs;
    };

    const LaneOutlook::LaneCosts& CostsOf(const TrackPieceContent::Lanes& floor, const TrackPieceContent::Lanes& roof) const;
    void MarkFlights(const Player& player, const Track& track, RoutePlan& plan) const;
    void MarkCrashes(const Player& player, RoutePlan& plan) const;

    std::vector<Crash> crashes_;
    mutable std::vector<CostedLanes> costed_;
};

}  // namespace dashvale::autopilot
