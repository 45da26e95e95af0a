#pragma once

#include <vector>

#include "items/PowerUp.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"
#include "services/AudioGroup.h"

namespace korvel {
class AudioSource;
}

namespace dashvale {

class Weapon;

/// A power-up made of weapons: it holds them, hears them go one by one and gives itself up when the last is
/// spent, and plays their sounds through one source of its own.
class WeaponSystem : public PowerUp {
public:
    korvel::Ref<korvel::AudioSource> audioSource;
    std::vector<korvel::Ref<Weapon>> weapons;

    WeaponSystem() { type = PowerUpType::Weapon; }

    /// The weapon is spent; without any left the holder drops the system.
    virtual void RemoveWeapon(Weapon& weapon);
    /// Every weapon's object goes at once.
    virtual void ClearWeapons();

    /// One of the group's clips from the system's own position.
    void PlaySound(const AudioGroupPtr& group);
    /// One of the group's clips from `position`, through the group's mixer group (the master group when it
    /// names none).
    void PlaySound(const AudioGroupPtr& group, const korvel::Vector3& position);

    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
