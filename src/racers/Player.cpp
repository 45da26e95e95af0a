#include "racers/Player.h"

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "save/Var.h"
#include "vehicles/CharSkin.h"
#include "vehicles/PawnSkin.h"

namespace dashvale {

void Player::Awake() {
    The::player = this;
    Pawn::Awake();
}

void Player::Start() {
    Pawn::Start();
    // The first team colour is the player's; opponents draw from the rest.
    const ResourceManager* resources = The::resources.Get();
    if (resources && !resources->teamSkins.empty()) SetTeamSkin(resources->teamSkins.front().get());
    SetSkin(PawnSkin::GetPawnSkin(Var::gameSaveData.currentSkinName));
}

void Player::SetSkin(const PawnSkin* newSkin) {
    if (!DressVehicle(newSkin)) return;
    SetSkin(CharSkin::GetCharSkin(Var::gameSaveData.currentCharSkinName));
}

void Player::StartGame() { StartRacing(); }

}  // namespace dashvale
