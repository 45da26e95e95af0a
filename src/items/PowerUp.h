#pragma once

#include "korvel/core/Component.h"

namespace dashvale {

/// What a collected power-up gives a racer. For now the kinds; the effects come with the power-ups.
class PowerUp : public korvel::Component {
public:
    enum class PowerUpType { Generic = 0, Weapon = 1, Magnet = 2 };
};

}  // namespace dashvale
