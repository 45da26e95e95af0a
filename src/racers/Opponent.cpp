#include "racers/Opponent.h"

#include "korvel/core/GameObject.h"

namespace dashvale {

void Opponent::VisitReferences(korvel::ReferenceVisitor& visit) {
    Pawn::VisitReferences(visit);
    visit(racePlaceCanvas);
}

}  // namespace dashvale
