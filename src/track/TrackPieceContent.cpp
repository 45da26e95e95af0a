/*
 * Tests a content's fit by searching its allowed shapes; an empty list fits none.
 */
#include "track/TrackPieceContent.h"

#include <algorithm>

namespace dashvale {

bool TrackPieceContent::AllowsShape(TrackPiece::TrackShapeType shape) const {
    return std::find(allowedShapes.begin(), allowedShapes.end(), shape) != allowedShapes.end();
}

}  // namespace dashvale
