#pragma once

#include <vector>

#include "korvel/core/Object.h"

namespace dashvale {

class Track;

/// Keeps only the pieces near the player switched on: those starting less than `Var::DRAW_DISTANCE` ahead
/// and those ending less than `Var::BACK_DRAW_DISTANCE` behind.
class TrackCulling {
public:
    enum class Visibility { Keep, Show, Hide };

    /// What a piece spanning `startTrackPosition`..`endTrackPosition` should do with the player at track
    /// distance `z`. The piece under the player, and a piece behind that is never culled, keep their state.
    static Visibility Decide(float startTrackPosition, float endTrackPosition, bool useCulling, float z);
    /// Applies `Decide` to every piece of the track.
    static void Cull(Track& track, float z);

    /// The same as `Cull`, frame after frame: a piece is switched only when what it should do differs from
    /// what this culler last did to it, or when it was switched behind the culler's back. A racer passes a
    /// piece every second or so, so most frames switch nothing. A new list of pieces starts afresh.
    void Follow(Track& track, float z);

private:
    std::vector<korvel::ObjectId> pieces_;  ///< the track's pieces as last seen, in the track's order
    std::vector<Visibility> applied_;       ///< what was last done to each; `Keep` for nothing yet
};

}  // namespace dashvale
