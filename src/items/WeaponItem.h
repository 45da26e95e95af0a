#pragma once

#include "items/PowerupItem.h"
#include "korvel/core/Ref.h"

namespace dashvale {

/// The weapon pickup: the racer who takes it gets the weapon system it carries, replacing any power-up held.
class WeaponItem : public PowerupItem {
public:
    korvel::Ref<PowerUp> weaponSystem;  ///< the template of the weapon system it grants

    WeaponItem() { type = PowerUp::PowerUpType::Weapon; }

    void Collect(Pawn& pawn) override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
