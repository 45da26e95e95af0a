/*
 * Turns track shapes into readable names and builds a hand-made piece's label from them. The label
 * is a snapshot, so RefreshName has to run again after the shape or the content changes.
 */
#include "catalogue/Level.h"

#include "korvel/core/GameObject.h"
#include "track/TrackPieceContent.h"

namespace dashvale {

const char* Level::ShapeName(TrackPiece::TrackShapeType shape) {
    using Shape = TrackPiece::TrackShapeType;
    // Without a default case a compiler can warn about an enumerator that has no name here; a
    // value outside the cases ends at "Unknown".
    switch (shape) {
        case Shape::Start: return "Start";
        case Shape::Finish: return "Finish";
        case Shape::Flat: return "Flat";
        case Shape::Pipe: return "Pipe";
        case Shape::WidePipe: return "WidePipe";
        case Shape::DownhillS: return "DownhillS";
        case Shape::DownhillM: return "DownhillM";
        case Shape::DownhillL: return "DownhillL";
        case Shape::TurnRight: return "TurnRight";
        case Shape::TurnLeft: return "TurnLeft";
        case Shape::Spiral: return "Spiral";
        case Shape::DownhillStart: return "DownhillStart";
        case Shape::DownhillFinish: return "DownhillFinish";
    }
    return "Unknown";
}

void Level::ManualTrackPiece::RefreshName() {
    Name = ShapeName(shape);
    if (const TrackPieceContent* set = content.Get()) Name += " with " + set->gameObject()->name;
}

}  // namespace dashvale
