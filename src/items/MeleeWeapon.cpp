/*
 * Resolves a sword's strike on a racer: the base hit, combo, sound and camera shake come first,
 * then the victim is blown out of the race and the sword is spent.
 */
#include "items/MeleeWeapon.h"

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "items/WeaponSystem.h"
#include "korvel/core/Transform.h"
#include "racers/Player.h"
#include "vehicles/GameCamera.h"

namespace dashvale {
namespace {

constexpr float SHAKE_DURATION = 0.2f;  ///< s
constexpr float SHAKE_POSITION_POWER = 0.2f;
constexpr float SHAKE_ROTATION_POWER = 10.0f;
constexpr float KNOCK_SHARE = 0.1f;   ///< of the striker's speed handed to the victim's wreck
constexpr float KNOCK_LIFT = 10.0f;   ///< units/s up

}  // namespace

void MeleeWeapon::HitPawn(Pawn& pawn) {
    // Returning here, before `Kill`, is what keeps an unarmed sword or an invalid target from
    // using the sword up.
    if (!active || !pawn.driving || pawn.dead) return;
    Weapon::HitPawn(pawn);
    if (OwnedByPlayer()) The::player->AddCombo(1);
    WeaponSystem* system = ownerSystem.Get();
    const ResourceManager* resources = The::resources.Get();
    if (system && resources) system->PlaySound(resources->sounds.swordSwing, transform()->position());
    if (GameCamera* camera = The::camera.Get()) camera->Shake(SHAKE_DURATION, SHAKE_POSITION_POWER, SHAKE_ROTATION_POWER);
    const Pawn* owner = ownerPawn.Get();
    // A striker moving at 30 units/s passes on 3 in its direction, to which the lift adds 10
    // upwards; without an owner only the lift remains.
    const korvel::Vector3 carried = owner ? owner->worldSpaceVelocity * KNOCK_SHARE : korvel::Vector3(0.0f);
    pawn.Death(carried + korvel::Vector3(0.0f, KNOCK_LIFT, 0.0f), Pawn::DeathType::Explosion);
    Kill();
}

}  // namespace dashvale
