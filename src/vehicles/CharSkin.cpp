/*
 * Ties a rider to its pawn and lets a loose rider harm what it runs into. `Setup` records the
 * owner, which the contact handlers then spare and hand to a prop's `Break`. Collisions and
 * triggers both lead to `KnockOut`, and neither has any effect until `body` is set and no longer
 * kinematic.
 */
#include "vehicles/CharSkin.h"

#include <algorithm>

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/physics/Collider.h"
#include "korvel/physics/Collision.h"
#include "korvel/physics/Rigidbody.h"
#include "korvel/render/LODGroup.h"
#include "korvel/render/Renderer.h"
#include "props/Prop.h"
#include "racers/Player.h"
#include "vehicles/Pawn.h"
#include "vehicles/PawnSkeleton.h"

namespace dashvale {

// Parts already in the list are skipped, so a second call adds no duplicates. Without a skeleton
// the owner is still set and the list stays as it was.
void CharSkin::Setup(Pawn* newOwner) {
    pawnOwner = newOwner;
    const PawnSkeleton* rig = skeleton.Get();
    if (!rig) return;
    for (const korvel::Ref<korvel::Renderer>& part : rig->teamColorRenderers) {
        if (std::find(teamColorRenderers.begin(), teamColorRenderers.end(), part) == teamColorRenderers.end()) {
            teamColorRenderers.push_back(part);
        }
    }
}

void CharSkin::SetupForUI(int renderQueue) {
    InventoryItem::SetupForUI(renderQueue);
    ForceLod(0);
}

// Sets each renderer directly, with its group disabled. With `lodID` 1 and three levels of
// separate renderers, those of level 1 go on and those of 0 and 2 go off; a `lodID` past the last
// level turns them all off.
void CharSkin::ForceLod(int lodID) {
    for (korvel::LODGroup* group : gameObject()->GetComponentsInChildren<korvel::LODGroup>(true)) {
        group->SetEnabled(false);
        for (std::size_t level = 0; level < group->lods.size(); ++level) {
            for (const korvel::Ref<korvel::Renderer>& part : group->lods[level].renderers) {
                if (korvel::Renderer* renderer = part.Get()) renderer->SetEnabled(static_cast<int>(level) == lodID);
            }
        }
    }
}

// The pointer is borrowed from the catalogue's shared entry, so it must not outlive that entry.
const CharSkin* CharSkin::GetCharSkin(std::string_view skinName) {
    const ResourceManager* resources = The::resources.Get();
    if (!resources) return nullptr;
    for (const std::shared_ptr<CharSkin>& skin : resources->allCharSkins) {
        if (skin && skin->gameObject() && skin->gameObject()->name == skinName) return skin.get();
    }
    return nullptr;
}

bool CharSkin::Tumbling() const {
    const korvel::Rigidbody* own = body.Get();
    return own && !own->isKinematic();
}

// Only a tumbling rider knocks anything out; racers other than the player and its own fall to it.
void CharSkin::KnockOut(Pawn& pawn) const {
    // `Tumbling` also proves that `body` is set, which the velocity read below depends on.
    if (!Tumbling() || &pawn == pawnOwner.Get() || &pawn == static_cast<Pawn*>(The::player.Get()) || pawn.dead) return;
    pawn.Death(-body->velocity(), Pawn::DeathType::Explosion);
}

void CharSkin::OnCollisionEnter(const korvel::Collision& collision) {
    korvel::GameObject* other = collision.gameObject();
    if (!Tumbling() || !other) return;
    if (Pawn* pawn = other->GetComponent<Pawn>()) {
        KnockOut(*pawn);
        return;
    }
    if (!collision.rigidbody) return;
    // The prop gets half the rider's velocity, reversed: (0, 0, 10) is passed as (0, 0, -5).
    if (Prop* prop = collision.rigidbody->gameObject()->GetComponent<Prop>()) prop->Break(-body->velocity() * 0.5f, pawnOwner);
}

// Racers meet others through their trigger volume, so that is where a flying rider finds them.
void CharSkin::OnTriggerEnter(korvel::Collider& other) {
    if (Pawn* pawn = other.gameObject()->GetComponent<Pawn>()) KnockOut(*pawn);
}

void CharSkin::VisitReferences(korvel::ReferenceVisitor& visit) {
    InventoryItem::VisitReferences(visit);
    visit(skeleton);
    visit(body);
    visit(shapeCollider);
    visit(pawnOwner);
    visit(parentHolder);
}

}  // namespace dashvale
