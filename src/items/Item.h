#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/core/Routine.h"

namespace korvel {
class Collider;
}

namespace dashvale {

class ItemAnimator;
class Pawn;

/// A pickup on the track, collected once by the player driving through its trigger volume. The base hops
/// the item into the racer and hides it; coins, keys and power-up items add what collecting them means.
class Item : public korvel::Component {
public:
    static const int COLLECT_TRIGGER;
    static constexpr float HOP_RATE = 3.0f;    ///< 1/s: the hop into the racer takes a third of a second
    static constexpr float HOP_HEIGHT = 1.0f;  ///< units at the top of the hop

    korvel::Ref<korvel::Collider> collider;  ///< the trigger volume the racer drives through
    korvel::Ref<ItemAnimator> animator;      ///< may be empty
    bool collected = false;  ///< set once, never cleared

    /// Marks it collected, plays "Collect" and starts the collect sequence.
    virtual void Collect(Pawn& pawn);
    /// The item hops from where it lies into the centre of the racer's vehicle, then is hidden.
    virtual korvel::Routine CollectSequence(korvel::Ref<Pawn> pawn);
    /// Turns the item so that its forward axis points away from the game camera.
    void LookAtCamera();

    void VisitReferences(korvel::ReferenceVisitor& visit) override;

protected:
    /// Whether `pawn` is the racer the user steers.
    static bool IsPlayer(const Pawn& pawn);
    /// A light haptic impulse, the feel of every pickup.
    static void PickupImpulse();
};

}  // namespace dashvale
