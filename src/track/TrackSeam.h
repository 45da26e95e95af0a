#pragma once

#include "track/TrackPiece.h"
#include "track/TrackPieceContent.h"

namespace dashvale {

class ContentSet;

/// Where one piece meets the next. A racer on the ground can go on only along a floor lane that is there on
/// both sides of the seam: where the lanes of one piece are holes exactly where the next has floor, and the
/// other way round, nobody gets across. The generator keeps every seam it lays crossable in that sense.
///
/// A big jump's middle counts as floor: its ramp stands where the piece begins, over the hole, and throws
/// racers past the end of the piece.
class TrackSeam {
public:
    using LaneMask = unsigned;  ///< bit i set: floor lane i can be driven on
    static constexpr LaneMask ALL_LANES = (1u << TrackPieceContent::LANE_COUNT) - 1u;

    /// The floor lanes `content` leaves to drive on on a piece of `shape`, whichever way it is mirrored: all
    /// of them without content, and on the shapes that keep their own lanes (spirals and finishes).
    static LaneMask OpenLanes(TrackPiece::TrackShapeType shape, const TrackPieceContent* content);
    /// The floor lanes a racer can leave the built `piece` (and its copies) by.
    static LaneMask ExitLanes(const TrackPiece& piece);
    static bool Joins(LaneMask exit, LaneMask entry) { return (exit & entry) != 0; }

    /// `drawn` if a racer leaving by `exit` can drive onto it; otherwise one of the set's contents of `type`
    /// that it can drive onto, drawn from the shared generator, or none (a plain piece) when there is none.
    static const TrackPieceContent* Joining(const ContentSet* set, LaneMask exit, TrackPiece::TrackShapeType shape,
                                            TrackPieceContent::TrackPieceContentType type,
                                            const TrackPieceContent* drawn);
};

}  // namespace dashvale
