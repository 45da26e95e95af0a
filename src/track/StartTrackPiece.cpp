/*
 * Adds the piece's progress point to the references the base piece reports.
 */
#include "track/StartTrackPiece.h"

#include "korvel/core/Transform.h"

namespace dashvale {

void StartTrackPiece::VisitReferences(korvel::ReferenceVisitor& visit) {
    TrackPiece::VisitReferences(visit);
    visit(progressPoint);
}

}  // namespace dashvale
