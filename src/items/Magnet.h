#pragma once

#include "items/PowerupItem.h"
#include "korvel/core/Ref.h"

namespace dashvale {

class MagnetPowerUp;

/// The coin-magnet pickup: the player who takes it wears the magnet it carries, replacing any power-up held.
class Magnet : public PowerupItem {
public:
    static const int IDLE_STATE;

    korvel::Ref<MagnetPowerUp> magnetPowerUp;  ///< the template of the magnet it grants

    Magnet() { type = PowerUp::PowerUpType::Magnet; }

    /// Starts the idle animation at a random point of its cycle, so no two magnets bob together.
    void Awake() override;
    void Collect(Pawn& pawn) override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
