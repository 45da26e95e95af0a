#pragma once

#include "items/Item.h"
#include "korvel/core/Ref.h"
#include "korvel/core/Routine.h"

namespace korvel {
class Transform;
}

namespace dashvale {

/// A coin on the track. Driving through it pays at once (with the coin-bonus upgrade); a magnet pulls it in
/// from ahead. Neighbouring coins spin out of step.
class Coin : public Item {
public:
    static const int ANIM_OFFSET_FLOAT;
    static constexpr float ANIM_OFFSET_PER_UNIT = 0.015f;  ///< cycles of spin phase per unit of local z
    static constexpr float FLIGHT_RATE = 5.0f;  ///< 1/s: a pulled coin reaches the magnet in a fifth of a second

    korvel::Ref<korvel::Transform> graphicsHolder;  ///< the visible part
    bool distanceCollecting = false;  ///< flying to a magnet
    korvel::Coroutine distanceCollectSequence;

    /// Phases the spin by where the coin lies.
    void Awake() override;
    /// Pays the racer once; the player also hears, sees and feels it. No hop: the coin is simply gone.
    void Collect(Pawn& pawn) override;
    /// Starts the flight to the player's magnet; once only. The coin can no longer be driven through.
    void DistanceCollect();

    void VisitReferences(korvel::ReferenceVisitor& visit) override;

private:
    korvel::Routine DistanceCollectSequence();
};

}  // namespace dashvale
