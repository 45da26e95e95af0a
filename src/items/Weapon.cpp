/*
 * Handles one blade's visibility, its clips and its strikes. Appear and Disappear only fire
 * triggers on the animator, while Hide also stops the blade from hitting. A spent blade goes
 * through Kill, which switches its object off and reports to the owning system.
 */
#include "items/Weapon.h"

#include "game/The.h"
#include "items/WeaponAnimator.h"
#include "items/WeaponSystem.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/UiAnimator.h"
#include "props/Prop.h"
#include "racers/Player.h"
#include "vehicles/GameCamera.h"

namespace dashvale {

const int Weapon::APPEAR_TRIGGER = korvel::UiAnimator::StringToHash("Appear");
const int Weapon::DISAPPEAR_TRIGGER = korvel::UiAnimator::StringToHash("Disappear");

namespace {

constexpr float PROP_SHAKE_DURATION = 0.3f;  ///< s
constexpr float PROP_SHAKE_POSITION_POWER = 0.3f;
constexpr float PROP_SHAKE_ROTATION_POWER = 10.0f;

void ShowGraphics(const korvel::Ref<korvel::Transform>& holder, bool shown) {
    if (korvel::Transform* node = holder.Get()) node->gameObject()->SetActive(shown);
}

}  // namespace

void Weapon::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(graphicsHolder);
    visit(animator);
    visit(ownerPawn);
    visit(ownerSystem);
}

void Weapon::HitPawn(Pawn&) {}

void Weapon::Kill() {
    if (!active) return;
    gameObject()->SetActive(false);
    if (WeaponSystem* system = ownerSystem.Get()) system->RemoveWeapon(*this);
}

void Weapon::Hide() {
    active = false;
    ShowGraphics(graphicsHolder, false);
}

void Weapon::Appear() {
    ShowGraphics(graphicsHolder, true);
    if (WeaponAnimator* clips = animator.Get()) clips->SetTrigger(APPEAR_TRIGGER);
}

void Weapon::Disappear() {
    if (WeaponAnimator* clips = animator.Get()) clips->SetTrigger(DISAPPEAR_TRIGGER);
}

void Weapon::HitProp(Prop& prop) {
    if (!prop.breakable) return;
    // Fetched before Kill, which can make the pawn drop the whole system when this was its last
    // blade; Break still needs the owner.
    Pawn* owner = ownerPawn.Get();
    if (OwnedByPlayer()) {
        if (GameCamera* camera = The::camera.Get()) {
            camera->Shake(PROP_SHAKE_DURATION, PROP_SHAKE_POSITION_POWER, PROP_SHAKE_ROTATION_POWER);
        }
        // OwnedByPlayer has just shown that the player exists, so no null check is needed.
        The::player->AddCombo(1);
        Kill();
    }
    prop.Break(owner ? owner->velocity : korvel::Vector3(0.0f), owner);
}

bool Weapon::OwnedByPlayer() const {
    const Player* player = The::player.Get();
    // The first test matters: without it a missing player and a missing owner would be two equal
    // nulls.
    return player && ownerPawn.Get() == static_cast<const Pawn*>(player);
}

}  // namespace dashvale
