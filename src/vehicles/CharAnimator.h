#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace dashvale {

class CharSkin;
class Pawn;

/// Receives a rider's animation events. The melee swing is timed by the weapon itself, so its event is a
/// deliberate no-op.
class CharAnimator : public korvel::Component {
public:
    korvel::Ref<CharSkin> ownerSkin;
    korvel::Ref<Pawn> ownerPawn;

    void MeleeAttack() {}

    void VisitReferences(korvel::ReferenceVisitor& visit) override {
        visit(ownerSkin);
        visit(ownerPawn);
    }
};

}  // namespace dashvale
