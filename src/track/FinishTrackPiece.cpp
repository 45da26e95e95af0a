/*
 * Hides the confetti when the piece starts and shows it once a pawn triggers one of the piece's
 * path nodes.
 */
#include "track/FinishTrackPiece.h"

#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "services/GameEffect.h"
#include "track/PathNode.h"

namespace dashvale {

void FinishTrackPiece::Start() {
    if (GameEffect* confetti = confettiEffect.Get()) confetti->gameObject()->SetActive(false);
}

void FinishTrackPiece::VisitReferences(korvel::ReferenceVisitor& visit) {
    TrackPiece::VisitReferences(visit);
    visit(confettiEffect);
    visit(progressPoint);
    visit(centerPoint);
    visit(centerNode);
}

void FinishTrackPiece::PathNodeTriggered(PathNode& node, Pawn* pawn) {
    TrackPiece::PathNodeTriggered(node, pawn);
    // The base class has already handled the trigger by now, so a missing pawn skips just the
    // confetti.
    if (!pawn) return;
    if (GameEffect* confetti = confettiEffect.Get()) confetti->gameObject()->SetActive(true);
}

}  // namespace dashvale
