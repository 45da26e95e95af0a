#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace korvel {
class Transform;
}

namespace dashvale {

class Pawn;
class Prop;
class WeaponAnimator;
class WeaponSystem;

/// One blade of a weapon system: the visible model, the animator that makes it appear and go, and what it
/// does to whatever it touches. Only an `active` weapon can hit; while a system deals out its weapons they
/// show but cannot hit yet.
class Weapon : public korvel::Component {
public:
    static const int APPEAR_TRIGGER;
    static const int DISAPPEAR_TRIGGER;

    korvel::Ref<korvel::Transform> graphicsHolder;  ///< the visible part
    korvel::Ref<WeaponAnimator> animator;
    korvel::Ref<Pawn> ownerPawn;
    korvel::Ref<WeaponSystem> ownerSystem;
    bool active = true;  ///< the weapon can hit

    /// Nothing here; a blade that can strike a racer says what the strike does.
    virtual void HitPawn(Pawn& pawn);
    /// Spent: the weapon leaves its system. An inactive weapon cannot be spent.
    virtual void Kill();

    /// Unable to hit and out of sight.
    void Hide();
    /// In sight, with its entrance.
    void Appear();
    /// Its exit; the system decides when the object goes.
    void Disappear();
    /// Smashes a breakable prop. The player's strike costs the weapon and counts towards the combo; anybody
    /// else's ring smashes props for free.
    void HitProp(Prop& prop);

    void VisitReferences(korvel::ReferenceVisitor& visit) override;

protected:
    /// The owner is the user's racer.
    bool OwnedByPlayer() const;
};

}  // namespace dashvale
