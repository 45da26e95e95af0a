#pragma once

#include "items/Weapon.h"

namespace dashvale {

/// A weapon that goes off rather than cuts; it strikes nothing of its own yet.
class ExplosiveWeapon : public Weapon {};

}  // namespace dashvale
