#pragma once

#include "items/Item.h"
#include "items/PowerUp.h"
#include "korvel/core/Ref.h"

namespace dashvale {

class TrackPiece;

/// A power-up pickup, spawned by a content's power-up marker.
class PowerupItem : public Item {
public:
    PowerUp::PowerUpType powerUpType = PowerUp::PowerUpType::Generic;
    korvel::Ref<TrackPiece> parentTrackPiece;  ///< the main piece it lies on

    void VisitReferences(korvel::ReferenceVisitor& visit) override { visit(parentTrackPiece); }
};

}  // namespace dashvale
