#pragma once

#include <memory>
#include <string>
#include <vector>

#include "korvel/core/Ref.h"
#include "track/TrackPiece.h"
#include "world/Environment.h"

namespace dashvale {

class TrackPieceContent;

/// A hand-made level: a tutorial level of the catalogue or of the remote list, or the debug level.
class Level {
public:
    struct ManualTrackPiece {
        std::string Name;  ///< display label: the shape name and " with " the content's name
        TrackPiece::TrackShapeType shape = TrackPiece::TrackShapeType::WidePipe;
        bool enableRoof = false;  ///< carried; the builder lays every hand-made piece without a roof
        korvel::Ref<TrackPieceContent> content;  ///< template, or none

        /// Sets `Name` from the shape and the content.
        void RefreshName();
    };

    EnvironmentPtr environment;  ///< carried; the track builder does not use it
    std::vector<ManualTrackPiece> trackPieces;

    static const char* ShapeName(TrackPiece::TrackShapeType shape);
};

using LevelPtr = std::shared_ptr<Level>;

}  // namespace dashvale
