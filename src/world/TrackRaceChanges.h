#pragma once

namespace dashvale {

class Opponent;
class Track;
class TrackPiece;

/// What the race changes on a built track: opponents waiting down the track are revealed as the player
/// comes near, and the keys and power-ups still lying about are withdrawn once the player has collected as
/// many as a race allows. Only activity flags and the race's hidden list change; nothing is destroyed.
class TrackRaceChanges {
public:
    TrackRaceChanges() = delete;

    /// Wakes a waiting opponent and sends it racing at once.
    static void ShowHiddenOpponent(Opponent& opponent);
    /// Every key of the track not yet collected goes away.
    static void HideAllKeys(Track& track);
    /// Every power-up not yet collected goes away, except those on `exceptionPiece` (the piece of the one
    /// just collected).
    static void HideAllPowerUps(Track& track, const TrackPiece* exceptionPiece);
};

}  // namespace dashvale
