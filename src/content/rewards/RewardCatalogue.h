#pragma once

#include <memory>
#include <string>
#include <vector>

#include "korvel/core/Ref.h"

namespace korvel {
class Engine;
}

namespace dashvale {

class CurrencyInventoryItem;
class GameEffect;
class ResourceManager;

namespace content {

/// What the results and the chest game hand out and celebrate with: the coin and gem purses prizes are
/// shown as (the racers' catalogue's, with their pictures), the chest game's prize list, the confetti that rains over a won race and the sparkle of a skin
/// change. Templates live as long as their engine, so they are built once per engine and every game scene's
/// catalogue only points at them.
struct RewardCatalogue {
    std::shared_ptr<CurrencyInventoryItem> coinPurse, gemPurse;
    korvel::Ref<GameEffect> confetti, skinChange;

    /// The chest game's item prizes, by rider name, in the order the games offer them.
    static std::vector<std::string> ChestPrizeNames();

    /// This engine's catalogue, built on first use.
    static const RewardCatalogue& For(korvel::Engine& engine);

    /// Fills the catalogue's chest-game prizes (from its riders, so the racers' looks come
    /// first) with their pictures, and the confetti and skin-change effects.
    void AddTo(ResourceManager& resources) const;
};

}  // namespace content
}  // namespace dashvale
