#pragma once

#include "items/Item.h"
#include "items/PowerUp.h"
#include "korvel/core/Ref.h"

namespace dashvale {

class TrackPiece;

/// A power-up pickup, spawned by a content's power-up marker: it hops into the racer, counts for the race,
/// and once the race's share is taken every other one goes away, except those on the same piece.
class PowerupItem : public Item {
public:
    PowerUp::PowerUpType type = PowerUp::PowerUpType::Generic;
    korvel::Ref<TrackPiece> parentTrackPiece;  ///< the main piece it lies on

    void Collect(Pawn& pawn) override;
    void LateUpdate() override { LookAtCamera(); }
    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
