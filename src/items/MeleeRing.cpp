/*
 * Deals out a ring of swords, spins it around the holder and passes trigger contacts to the sword
 * at the front of the list. `Setup` creates the swords hidden, then `AppearSequence` reveals them
 * one by one and arms them together at the end. With a ring duration tuned, `DurationSequence`
 * leads through `Disappear` into `DisappearSequence`, which drains the list from the front.
 * Whenever a sword leaves by that route or through `RemoveWeapon`, the remaining ones are spaced
 * out anew, so positions depend on the current list alone.
 */
#include "items/MeleeRing.h"

#include <cmath>

#include "catalogue/ResourceManager.h"
#include "config/GameConfigSource.h"
#include "game/The.h"
#include "items/MeleeWeapon.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/physics/Collider.h"
#include "korvel/physics/Rigidbody.h"
#include "props/Prop.h"
#include "vehicles/Pawn.h"
#include "vehicles/PawnSkin.h"

namespace dashvale {

void MeleeRing::VisitReferences(korvel::ReferenceVisitor& visit) {
    WeaponSystem::VisitReferences(visit);
    visit(weaponTemplate);
}

float MeleeRing::SingleSwordDuration() {
    const float single = GameConfigSource::Current().singleSwordDuration;
    // The fallback of 1 s keeps the division in `SwordCount` away from zero.
    return single > 0.0f ? single : 1.0f;
}

int MeleeRing::SwordCount() {
    const NorvanGameConfig& config = GameConfigSource::Current();
    if (config.meleeRingDuration > 0.0f) {
        // Rounding up gives a last partial span its own sword: a 5 s ring at 2 s a sword makes
        // ceil(2.5) = 3.
        return static_cast<int>(std::ceil(config.meleeRingDuration / SingleSwordDuration()));
    }
    return config.swordCount;
}

void MeleeRing::Setup(Pawn& owner) {
    WeaponSystem::Setup(owner);
    // A repeated setup must drop the old swords and stop the old timers first, or a running drain
    // would eat into the new ring.
    ClearWeapons();
    amount = SwordCount();
    const MeleeWeapon* sword = weaponTemplate.Get();
    if (!sword) {
        korvel::Log::Error("The sword ring has no sword to deal out");
        return;
    }
    korvel::Transform* node = transform();
    for (int i = 0; i < amount; ++i) {
        MeleeWeapon* made = engine().Instantiate(sword, node->position(), korvel::math::Identity(), node);
        made->Hide();
        made->ownerPawn = &owner;
        made->ownerSystem = this;
        weapons.push_back(made);
    }
    RefreshWeaponPositions();
    if (const ResourceManager* resources = The::resources.Get()) PlaySound(resources->sounds.drawSwords);
    // A ring handed to a racer out of sight (a hidden far-away vehicle) has nobody to run its routines; it
    // stays dealt out but unarmed until the holder drops it.
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine(AppearSequence());
    const float duration = GameConfigSource::Current().meleeRingDuration;
    // The wait is one sword's share, not the whole ring duration, as `DisappearSequence` removes
    // its first sword at once. A 5 s ring at 1 s a sword loses its five swords at 1, 2, 3, 4 and 5
    // s, ending on time.
    if (duration > 0.0f) durationSequence = StartCoroutine(DurationSequence(SingleSwordDuration()));
}

korvel::Routine MeleeRing::AppearSequence() {
    SetWeaponsActive(false);
    // By index: a sword spent meanwhile is already out of the list.
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        if (Weapon* weapon = weapons[i].Get()) weapon->Appear();
        co_await korvel::WaitForSeconds{APPEAR_INTERVAL};
    }
    SetWeaponsActive(true);
}

korvel::Routine MeleeRing::DurationSequence(float duration) {
    co_await korvel::WaitForSeconds{duration};
    Disappear();
}

void MeleeRing::Disappear() {
    // Stopping a drain already under way keeps two of them from emptying the list at double speed.
    StopDisappearSequence();
    if (!gameObject()->activeInHierarchy()) return;
    disappearSequence = StartCoroutine(DisappearSequence(SingleSwordDuration()));
}

korvel::Routine MeleeRing::DisappearSequence(float interval) {
    while (!weapons.empty()) {
        const korvel::Ref<Weapon> first = weapons.front();
        // The sword leaves the list before it is destroyed, so the spacing below counts only those
        // that remain, and the next contact goes to the new front sword.
        weapons.erase(weapons.begin());
        if (Weapon* weapon = first.Get()) {
            weapon->active = false;
            engine().Destroy(weapon->gameObject());
        }
        RefreshWeaponPositions();
        co_await korvel::WaitForSeconds{interval};
    }
    co_await korvel::NextFrame{};
    ClearWeapons();
}

void MeleeRing::StopDisappearSequence() { StopCoroutine(disappearSequence); }

void MeleeRing::ClearWeapons() {
    StopCoroutine(durationSequence);
    StopDisappearSequence();
    WeaponSystem::ClearWeapons();
}

void MeleeRing::RemoveWeapon(Weapon& weapon) {
    WeaponSystem::RemoveWeapon(weapon);
    RefreshWeaponPositions();
}

void MeleeRing::RefreshWeaponPositions() {
    const float n = static_cast<float>(weapons.size());
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        Weapon* weapon = weapons[i].Get();
        if (!weapon) continue;
        // Of four swords, the one at index 1 sits at 90 degrees, at (0, 1, 2) with a yaw of 180 -
        // 90 = 90. An empty list never reaches this division.
        const float angle = static_cast<float>(i) * 2.0f * korvel::math::Pi / n;
        korvel::Transform* node = weapon->transform();
        node->SetLocalPosition(korvel::Vector3(radius * std::cos(angle), 1.0f, radius * std::sin(angle)));
        node->SetLocalRotation(korvel::math::Euler(0.0f, 180.0f - angle * korvel::math::Rad2Deg, 0.0f));
    }
}

void MeleeRing::SetWeaponsActive(bool value) {
    for (const korvel::Ref<Weapon>& held : weapons) {
        if (Weapon* weapon = held.Get()) weapon->active = value;
    }
}

void MeleeRing::LateUpdate() {
    // Kept within one turn, so the angle stays exact however long the race runs.
    spinRot = static_cast<float>(std::fmod(korvel::Time::timeAsDouble * SPIN_SPEED, 360.0));
    const Pawn* owner = ownerPawn.Get();
    if (!owner) return;
    const PawnSkin* vehicle = owner->vehicleSkin.Get();
    const korvel::Transform* pivot = vehicle ? vehicle->centerPivot.Get() : nullptr;
    if (!pivot) pivot = owner->transform();
    const korvel::Transform* frame = owner->pathSpace.Get();
    const korvel::Quaternion track = frame ? frame->rotation() : korvel::math::Identity();
    // The order matters: the track's orientation comes first, then the vehicle's own rotation on
    // it, and the spin last, so the ring turns about the vehicle's up axis even on a slope.
    transform()->SetPositionAndRotation(pivot->position(),
                                        track * owner->pathLocalRotation * korvel::math::Euler(0.0f, spinRot, 0.0f));
}

void MeleeRing::OnTriggerEnter(korvel::Collider& other) {
    if (weapons.empty()) return;
    Weapon* first = weapons.front().Get();
    if (!first) return;
    const korvel::Rigidbody* body = other.attachedRigidbody();
    const korvel::GameObject* holder = body ? body->gameObject() : other.gameObject();
    // The prop is looked up on the rigidbody's object when there is one, so a hit on a child
    // collider still finds it; the racer is looked up from the collider itself.
    if (Prop* prop = holder->GetComponent<Prop>()) {
        first->HitProp(*prop);
        return;
    }
    Pawn* pawn = other.GetComponent<Pawn>();
    // The holder's own vehicle sits inside the ring and must not be struck.
    if (pawn && pawn != ownerPawn.Get()) first->HitPawn(*pawn);
}

}  // namespace dashvale
