#include "items/WeaponItem.h"

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "vehicles/Pawn.h"
#include "vehicles/PawnEffects.h"

namespace dashvale {

void WeaponItem::Collect(Pawn& pawn) {
    PowerupItem::Collect(pawn);
    if (const ResourceManager* resources = The::resources.Get()) {
        if (PawnEffects* effects = pawn.effects.Get()) effects->PlayPickupSound(resources->sounds.collectSwords);
    }
    const PowerUp* granted = weaponSystem.Get();
    if (!granted) {
        // An authoring slip: the pickup still counts and hops, but hands out nothing and takes nothing away.
        korvel::Log::Warning("The weapon item ", gameObject()->name, " has no weapon system to grant");
        return;
    }
    korvel::Log::Debug("Picked up a weapon");
    pawn.SetWeapon(granted);
}

void WeaponItem::VisitReferences(korvel::ReferenceVisitor& visit) {
    PowerupItem::VisitReferences(visit);
    visit(weaponSystem);
}

}  // namespace dashvale
