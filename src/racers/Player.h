#pragma once

#include "vehicles/Pawn.h"

namespace dashvale {

/// The pawn the user steers. For now it registers itself, wears the saved looks and starts with the race;
/// the touch steering, combos and boosts come with the player's controls.
class Player : public Pawn {
public:
    using Pawn::SetSkin;

    void Awake() override;
    void Start() override;
    /// Seats the saved rider rather than the catalogue's first one.
    void SetSkin(const PawnSkin* newSkin) override;
    /// The start of the race, called by the race flow.
    void StartGame();
};

}  // namespace dashvale
