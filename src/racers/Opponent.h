#pragma once

#include "korvel/core/Ref.h"
#include "vehicles/Pawn.h"

namespace korvel {
class GameObject;
}

namespace dashvale {

/// A computer-driven racer. For now the parts the race flow touches; the driving AI comes with the
/// opponent driver.
class Opponent : public Pawn {
public:
    korvel::Ref<korvel::GameObject> racePlaceCanvas;  ///< the floating name label

    void Start() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
