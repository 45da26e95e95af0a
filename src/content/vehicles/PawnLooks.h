#pragma once

#include <memory>
#include <string>
#include <vector>

#include "korvel/core/Ref.h"

namespace korvel {
class Engine;
}

namespace dashvale {

class CharSkin;
class CurrencyInventoryItem;
class GameEffect;
class InventoryItem;
class PawnSkin;
class ResourceManager;
class RewardObject;
class TeamSkin;

namespace content {

class ModelKit;

/// The racers' looks: every vehicle and rider with what the shop data says of it, the team colours, the
/// experience reward track, the coin and gem purses, the leader's crown and the wreck and poof effects. Templates live as long as their engine, so they are built once per
/// engine and every game scene's catalogue only points at them.
struct PawnLooks {
    std::vector<std::shared_ptr<PawnSkin>> vehicles;
    std::vector<std::shared_ptr<CharSkin>> riders;
    std::vector<std::shared_ptr<TeamSkin>> teams;
    /// Vehicles and riders earned through experience, in the order they are earned.
    std::vector<std::shared_ptr<InventoryItem>> rewardItems;
    std::shared_ptr<CurrencyInventoryItem> coinPurse, gemPurse;
    korvel::Ref<RewardObject> crown;
    korvel::Ref<GameEffect> wreck, poof;

    /// This engine's looks, built on first use.
    static const PawnLooks& For(korvel::Engine& engine);

    /// Fills the catalogue's `allSkins`, `allCharSkins`, `teamSkins`, `rewardItems`, `userNames`, the
    /// purses, the crown and the wreck and poof effects.
    void AddTo(ResourceManager& resources) const;

    std::vector<std::string> VehicleNames() const;
    std::vector<std::string> RewardItemNames() const;
};

/// `PawnLooks::For(engine).AddTo(resources)`.
void FillPawnLooks(korvel::Engine& engine, ResourceManager& resources);

/// The crown the race leader wears: a gold band with points and jewels.
RewardObject* BuildCrownTemplate(const ModelKit& kit);
/// Opponents' names, drawn at random for every race.
std::vector<std::string> RacerNames();

}  // namespace content
}  // namespace dashvale
