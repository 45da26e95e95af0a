#include "racers/Opponent.h"

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/math/Random.h"
#include "vehicles/PawnSkin.h"

namespace dashvale {

void Opponent::Start() {
    Pawn::Start();
    // The first team colour belongs to the player; with only that one, opponents share it.
    const ResourceManager* resources = The::resources.Get();
    if (resources && !resources->teamSkins.empty()) {
        const int count = static_cast<int>(resources->teamSkins.size());
        const int pick = count > 1 ? korvel::Random::Range(1, count) : 0;
        SetTeamSkin(resources->teamSkins[static_cast<std::size_t>(pick)].get());
    }
    SetSkin(PawnSkin::GetRandomPawnSkin());
}

void Opponent::VisitReferences(korvel::ReferenceVisitor& visit) {
    Pawn::VisitReferences(visit);
    visit(racePlaceCanvas);
}

}  // namespace dashvale
