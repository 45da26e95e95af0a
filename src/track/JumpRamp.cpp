/*
 * Reports the take-off point after the references the base prop holds.
 */
#include "track/JumpRamp.h"

#include "korvel/core/Transform.h"

namespace dashvale {

void JumpRamp::VisitReferences(korvel::ReferenceVisitor& visit) {
    Prop::VisitReferences(visit);
    visit(jumpPoint);
}

}  // namespace dashvale
