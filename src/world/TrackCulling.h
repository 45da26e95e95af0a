#pragma once

namespace dashvale {

class Track;

/// Keeps only the pieces near the player switched on: those starting less than `Var::DRAW_DISTANCE` ahead
/// and those ending less than `Var::BACK_DRAW_DISTANCE` behind. One linear pass per frame.
class TrackCulling {
public:
    TrackCulling() = delete;

    enum class Visibility { Keep, Show, Hide };

    /// What a piece spanning `startTrackPosition`..`endTrackPosition` should do with the player at track
    /// distance `z`. The piece under the player, and a piece behind that is never culled, keep their state.
    static Visibility Decide(float startTrackPosition, float endTrackPosition, bool useCulling, float z);
    /// Applies `Decide` to every piece of the track.
    static void Cull(Track& track, float z);
};

}  // namespace dashvale
