#pragma once

#include "items/WeaponSystem.h"
#include "korvel/core/Ref.h"
#include "korvel/core/Routine.h"

namespace korvel {
class Collider;
}

namespace dashvale {

class MeleeWeapon;

/// The ring of swords: a spinning circle of blades around the holder's vehicle that knocks out every racer
/// it meets, one sword per racer, and smashes props on the way. The swords are dealt out one after another
/// and cannot strike until the last is out. With a ring duration in the tuning the swords also go one by one
/// on their own.
class MeleeRing : public WeaponSystem {
public:
    static constexpr float SPIN_SPEED = 400.0f;  ///< degrees per s of game time
    static constexpr float APPEAR_INTERVAL = 0.03f;  ///< s between two swords being dealt out

    korvel::Ref<MeleeWeapon> weaponTemplate;  ///< one sword
    float spinRot = 0.0f;  ///< degrees
    korvel::Coroutine durationSequence;
    korvel::Coroutine disappearSequence;
    static constexpr float radius = 2.0f;  ///< units from the vehicle's centre to each sword
    int amount = 5;  ///< swords dealt out by `Setup`

    void Setup(Pawn& owner) override;
    /// The timed run-out: the swords go one by one; the emptied ring stays with its holder.
    void Disappear() override;
    /// The rest spread out evenly again.
    void RemoveWeapon(Weapon& weapon) override;
    void ClearWeapons() override;
    /// Evenly around the ring, one unit up, each facing along it.
    void RefreshWeaponPositions();
    void StopDisappearSequence();

    /// The swords that `Setup` deals out under the tuning: one per `singleSwordDuration` of a ring duration,
    /// else `swordCount`.
    static int SwordCount();
    /// s between two swords going on their own.
    static float SingleSwordDuration();

    /// Follows the holder's vehicle and the lie of the track, spinning.
    void LateUpdate() override;
    /// A prop is struck before a racer; the first sword of the ring takes the hit.
    void OnTriggerEnter(korvel::Collider& other) override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

private:
    korvel::Routine AppearSequence();
    korvel::Routine DurationSequence(float duration);
    korvel::Routine DisappearSequence(float interval);
    void SetWeaponsActive(bool value);
};

}  // namespace dashvale
