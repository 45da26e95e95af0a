#pragma once

#include "korvel/core/Ref.h"

namespace korvel {
class Engine;
}

namespace dashvale {
class Opponent;
class Player;
}  // namespace dashvale

namespace dashvale::track {

/// The bare racers the track spawns, a player and an opponent; they are dressed from the catalogue when
/// spawned. (The pickups it spawns are the items' own templates.)
class PickupTemplates {
public:
    korvel::Ref<Player> player;
    korvel::Ref<Opponent> opponent;

    static PickupTemplates Build(korvel::Engine& engine);
};

}  // namespace dashvale::track
