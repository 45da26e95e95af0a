/*
 * Moves each piece along a sine wave around the place it had when Awake ran. Awake records that
 * place and draws a random phase, height and speed; Update then works out the position afresh from
 * the game time, so errors never build up from frame to frame.
 */
#include "world/StageDebrisClusterAnimator.h"

#include <cmath>

#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Random.h"

namespace dashvale {

void StageDebrisClusterAnimator::Awake() {
    // A repeated Awake would otherwise list every piece twice.
    pieces_.clear();
    for (const auto& pieceTransform : pieceTransforms) {
        if (!pieceTransform) continue;
        Piece piece;
        piece.transform = pieceTransform;
        piece.originalPosition = pieceTransform->localPosition();
        piece.originalRotation = pieceTransform->localRotation();
        piece.timeOffset = korvel::Random::Range(0.0f, 1.0f);
        piece.bobHeight = korvel::Random::Range(0.5f, 1.0f);
        piece.speed = korvel::Random::Range(0.2f, 1.0f);
        pieces_.push_back(piece);
    }
}

void StageDebrisClusterAnimator::Update() {
    for (const Piece& piece : pieces_) {
        if (piece.transform) piece.transform->SetLocalPosition(BobPosition(piece, korvel::Time::time));
    }
}

void StageDebrisClusterAnimator::VisitReferences(korvel::ReferenceVisitor& visit) {
    visit(pieceTransforms);
    for (Piece& piece : pieces_) visit(piece.transform);
}

korvel::Vector3 StageDebrisClusterAnimator::BobPosition(const Piece& piece, float time) {
    // With a bob of 0.5, a piece at x = 10 shifts by 0.5 * 10 * -0.03 = -0.15 and one at x = -10
    // by +0.15, so the cluster draws together as it rises and spreads as it sinks.
    const float bob = std::sin(piece.timeOffset + time * piece.speed) * piece.bobHeight;
    return piece.originalPosition + korvel::Vector3(bob * piece.originalPosition.x * SPREAD_FACTOR, bob, 0.0f);
}

}  // namespace dashvale
