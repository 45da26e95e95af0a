/*
 * Keeps the list of live blades and plays their sounds. A spent blade reports to RemoveWeapon, and
 * when that leaves the list empty the owning pawn is told to drop the system. ClearWeapons empties
 * the list directly and does not tell the pawn.
 */
#include "items/WeaponSystem.h"

#include <algorithm>

#include "items/Weapon.h"
#include "korvel/audio/AudioSource.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "services/Audio.h"
#include "services/AudioManager.h"
#include "vehicles/Pawn.h"

namespace dashvale {

void WeaponSystem::VisitReferences(korvel::ReferenceVisitor& visit) {
    PowerUp::VisitReferences(visit);
    visit(audioSource);
    visit(weapons);
}

void WeaponSystem::RemoveWeapon(Weapon& weapon) {
    // Matched by identity, so a blade that is no longer listed removes nothing.
    std::erase_if(weapons, [&weapon](const korvel::Ref<Weapon>& held) { return held.Get() == &weapon; });
    if (!weapons.empty()) return;
    if (Pawn* owner = ownerPawn.Get()) owner->RemoveWeapon();
}

void WeaponSystem::ClearWeapons() {
    for (const korvel::Ref<Weapon>& held : weapons) {
        if (Weapon* weapon = held.Get()) engine().Destroy(weapon->gameObject());
    }
    weapons.clear();
}

void WeaponSystem::PlaySound(const AudioGroupPtr& group) { PlaySound(group, transform()->position()); }

void WeaponSystem::PlaySound(const AudioGroupPtr& group, const korvel::Vector3& position) {
    korvel::AudioSource* source = audioSource.Get();
    if (!group || !source) return;
    // One source serves all the sounds, so its place, mixer group and clip are set afresh before
    // each Play.
    source->transform()->SetPosition(position);
    const AudioManager* manager = AudioManager::instance.Get();
    source->outputAudioMixerGroup = group->mixerAttach ? group->mixerAttach
                                                       : (manager ? manager->masterAudioMixerGroup : nullptr);
    source->clip = group->GetClip();
    source->Play();
    // Only a real clip is noted; the group may have given none.
    if (source->clip) Audio::NotePlayed(*source->clip);
}

}  // namespace dashvale
