/*
 * Grants the player a coin magnet on pickup. The base `Collect` runs for whichever pawn arrives,
 * while the sound, the haptic impulse and the grant itself are kept for the player.
 */
#include "items/Magnet.h"

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "items/ItemAnimator.h"
#include "items/MagnetPowerUp.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/math/Random.h"
#include "vehicles/Pawn.h"
#include "vehicles/PawnEffects.h"

namespace dashvale {

const int Magnet::IDLE_STATE = ItemAnimator::IDLE_STATE;

void Magnet::Awake() {
    if (ItemAnimator* anim = animator.Get()) anim->Play(IDLE_STATE, korvel::Random::value());
}

void Magnet::Collect(Pawn& pawn) {
    PowerupItem::Collect(pawn);
    if (!IsPlayer(pawn)) return;
    if (const ResourceManager* resources = The::resources.Get()) {
        if (PawnEffects* effects = pawn.effects.Get()) effects->PlayPickupSound(resources->sounds.collectMagnet);
    }
    PickupImpulse();
    // The check comes after the base call and the feedback, so an item without a template is still
    // collected with its sound; it just logs a warning and leaves the pawn's current power-up
    // alone.
    const MagnetPowerUp* granted = magnetPowerUp.Get();
    if (!granted) {
        korvel::Log::Warning("The magnet item ", gameObject()->name, " has no magnet to grant");
        return;
    }
    korvel::Log::Debug("Picked up a coin magnet");
    pawn.SetMagnet(granted);
}

void Magnet::VisitReferences(korvel::ReferenceVisitor& visit) {
    PowerupItem::VisitReferences(visit);
    visit(magnetPowerUp);
}

}  // namespace dashvale
