#pragma once

#include <array>
#include <vector>

#include "korvel/core/Component.h"
#include "track/TrackPiece.h"

namespace dashvale {

/// An authored arrangement of obstacles, ramps, coins, holes and speed lanes put on a piece; it may span
/// several consecutive copies of the piece.
class TrackPieceContent : public korvel::Component {
public:
    enum class TrackPieceContentType {
        Obstacles = 0,
        Ramps = 1,
        Coins = 2,
        Void = 3,
        BigJump = 4,
        DownhillS = 5,
        DownhillM = 6,
        DownhillL = 7,
        Turn = 8,
        Spiral = 9,
        None = 100,
    };
    /// The state of one lane.
    enum class TrackPieceSegmentType { Normal = 0, SpeedLane = 1, Hole = 2 };

    static constexpr int LANE_COUNT = 5;  ///< lanes 0..4 from the left; 2 is the middle
    static constexpr int MIDDLE_LANE = 2;
    using Lanes = std::vector<TrackPieceSegmentType>;

    int trackLength = 1;  ///< consecutive copies of the piece template the content spans
    TrackPieceContentType type = TrackPieceContentType::Obstacles;
    std::vector<TrackPiece::TrackShapeType> allowedShapes{TrackPiece::TrackShapeType::WidePipe};
    Lanes floorSegmentTypes = Lanes(LANE_COUNT, TrackPieceSegmentType::Normal);
    Lanes roofSegmentTypes = Lanes(LANE_COUNT, TrackPieceSegmentType::Hole);
    bool canBeFlipped = true;  ///< may be mirrored left-right

    bool AllowsShape(TrackPiece::TrackShapeType shape) const;
};

}  // namespace dashvale
