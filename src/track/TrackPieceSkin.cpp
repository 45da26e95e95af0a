/*
 * Reports the skin's object references to the visitor; the lane states are plain values and need
 * no visit.
 */
#include "track/TrackPieceSkin.h"

#include "korvel/core/Transform.h"

namespace dashvale {

void TrackPieceSkin::VisitReferences(korvel::ReferenceVisitor& visit) {
    visit(geometryHolder);
    visit(environmentHolder);
    visit(normalFloorLanes);
    visit(speedBoostFloorLanes);
    visit(normalRoofLanes);
    visit(speedBoostRoofLanes);
}

}  // namespace dashvale
