#pragma once

#include "items/Weapon.h"

namespace dashvale {

/// A sword of the ring: a strike knocks the racer it meets out of the race in an explosion.
class MeleeWeapon : public Weapon {
public:
    /// Strikes a racer that is still racing; a dead one or one not yet driving costs nothing.
    void HitPawn(Pawn& pawn) override;
};

}  // namespace dashvale
