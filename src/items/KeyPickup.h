#pragma once

#include "items/Item.h"

namespace dashvale {

/// A chest key on the track. Only the player takes keys: each one counts for the race and joins the save's
/// keys (three at most, for the chest game) and flies into the key counter; once the race's share is taken
/// the other keys go away.
class KeyPickup : public Item {
public:
    static constexpr int MAX_KEYS = 3;  ///< keys the save holds, the chest game's three

    void Collect(Pawn& pawn) override;
    /// One frame on, the key leaves the track for its slot in the counter.
    korvel::Routine CollectSequence(korvel::Ref<Pawn> pawn) override;
    void LateUpdate() override { LookAtCamera(); }
};

}  // namespace dashvale
