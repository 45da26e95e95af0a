#pragma once

#include "vehicles/Pawn.h"

namespace dashvale {

/// The pawn the user steers. For now it registers itself and starts with the race; the touch steering,
/// combos and boosts come with the player's controls.
class Player : public Pawn {
public:
    void Awake() override;
    /// The start of the race, called by the race flow.
    void StartGame();
};

}  // namespace dashvale
