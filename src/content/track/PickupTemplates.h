#pragma once

#include <vector>

#include "korvel/core/Ref.h"

namespace korvel {
class Engine;
}

namespace dashvale {
class Coin;
class KeyPickup;
class Opponent;
class Player;
class PowerupItem;
}  // namespace dashvale

namespace dashvale::track {

/// Stand-in templates of what the track spawns, until the pickups and the racers bring their own: a coin, a
/// chest key, the power-ups, and a player and an opponent car, each a readable low-poly look.
class PickupTemplates {
public:
    korvel::Ref<Coin> coin;
    korvel::Ref<KeyPickup> key;
    std::vector<korvel::Ref<PowerupItem>> powerUps;
    korvel::Ref<Player> player;
    korvel::Ref<Opponent> opponent;

    static PickupTemplates Build(korvel::Engine& engine);
};

}  // namespace dashvale::track
