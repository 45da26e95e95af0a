#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "vehicles/Pawn.h"

namespace dashvale {

/// What a collected power-up gives a racer: the object a pawn holds while the power-up lasts.
class PowerUp : public korvel::Component {
public:
    enum class PowerUpType { Generic = 0, Weapon = 1, Magnet = 2 };

    PowerUpType type = PowerUpType::Generic;
    korvel::Ref<Pawn> ownerPawn;

    virtual void Setup(Pawn& owner) { ownerPawn = &owner; }
    /// The holder finished the race with it; the base leaves it to the holder to remove.
    virtual void Disappear() {}

    void VisitReferences(korvel::ReferenceVisitor& visit) override {
        Component::VisitReferences(visit);
        visit(ownerPawn);
    }
};

}  // namespace dashvale
