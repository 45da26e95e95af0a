#pragma once

#include "korvel/core/Ref.h"
#include "track/TrackPiece.h"

namespace korvel {
class Engine;
}

namespace dashvale {
class TrackPieceSkin;
}

namespace dashvale::track {

/// The default skin template of a shape: the ten lanes of the pipe as plain and as speed lanes, rims and ribs
/// under the geometry holder, and an empty holder for the side decoration.
class PieceSkins {
public:
    static korvel::Ref<TrackPieceSkin> Build(korvel::Engine& engine, TrackPiece::TrackShapeType shape);
};

}  // namespace dashvale::track
