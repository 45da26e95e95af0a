/*
 * Prepares a vehicle for its pawn and looks vehicles up in the catalogue. `Setup` ties wheels,
 * owner and team colours to the vehicle, while `SeatCharSkins` makes the riders and returns them
 * without storing them here. The two lookups return the catalogue's own entries as const pointers,
 * not copies.
 */
#include "vehicles/PawnSkin.h"

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Random.h"
#include "korvel/render/Shader.h"
#include "vehicles/CharSkin.h"
#include "vehicles/Pawn.h"
#include "vehicles/Wheel.h"

namespace dashvale {

const int PawnSkin::GRAYSCALE = korvel::Shader::PropertyToID("_Grayscale");

void PawnSkin::Setup(Pawn* newOwner, const TeamSkin* ownerTeamSkin) {
    for (korvel::Ref<Wheel>& wheel : wheels) {
        if (Wheel* each = wheel.Get()) each->skinOwner = this;
    }
    pawnOwner = newOwner;
    SetTeamSkin(ownerTeamSkin);
}

// A null template gives an empty list, and a seat without a transform is skipped, so the result
// can be shorter than `charSkinHolders` and its indices need not match.
std::vector<CharSkin*> PawnSkin::SeatCharSkins(const CharSkin* charTemplate, Pawn* owner, const TeamSkin* team) const {
    std::vector<CharSkin*> seated;
    if (!charTemplate) return seated;
    for (const PawnHolder& holder : charSkinHolders) {
        korvel::Transform* seat = holder.transform.Get();
        if (!seat) continue;
        CharSkin* rider = engine().Instantiate(charTemplate, seat->position(), seat->rotation(), seat);
        rider->parentHolder = seat;
        // The scale recorded is the seat's, not the rider's own.
        rider->originalScale = seat->localScale();
        rider->Setup(owner);
        rider->SetTeamSkin(team);
        seated.push_back(rider);
    }
    return seated;
}

const PawnSkin* PawnSkin::GetRandomPawnSkin() {
    const ResourceManager* resources = The::resources.Get();
    if (!resources || resources->allSkins.empty()) return nullptr;
    // Used as the upper bound for an index, so this relies on the integer `Range` leaving its
    // upper bound out.
    const int count = static_cast<int>(resources->allSkins.size());
    return resources->allSkins[static_cast<std::size_t>(korvel::Random::Range(0, count))].get();
}

const PawnSkin* PawnSkin::GetPawnSkin(std::string_view skinName) {
    const ResourceManager* resources = The::resources.Get();
    if (!resources) return nullptr;
    for (const std::shared_ptr<PawnSkin>& skin : resources->allSkins) {
        if (skin && skin->gameObject() && skin->gameObject()->name == skinName) return skin.get();
    }
    return nullptr;
}

void PawnSkin::VisitReferences(korvel::ReferenceVisitor& visit) {
    InventoryItem::VisitReferences(visit);
    visit(wheels);
    visit(bodyTransform);
    visit(centerPivot);
    visit(flipPivot);
    visit(trailPosition);
    // The references sit inside plain structs, so each seat's transform is visited by hand.
    for (PawnHolder& seat : charSkinHolders) visit(seat.transform);
    visit(pawnOwner);
}

}  // namespace dashvale
