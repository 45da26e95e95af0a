/*
 * Looks up the ramp component on waking, so `isJumpRamp` has to be set before then to have an
 * effect.
 */
#include "track/Surface.h"

#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "track/JumpRamp.h"

namespace dashvale {

void Surface::Awake() {
    if (isJumpRamp) jumpRamp = GetComponent<JumpRamp>();
}

void Surface::VisitReferences(korvel::ReferenceVisitor& visit) {
    visit(jumpRamp);
    visit(pathNodes);
}

}  // namespace dashvale
