/*
 * Answers lookups in the game's catalogue by scanning its lists for the first match. Awake
 * publishes the instance through The::resources, so code that goes through that pointer depends on
 * Awake having run. Skin lookups also read the current world's variation, so their answers can
 * change with the world. The raw pointers handed out are borrowed from the lists or the variation
 * and must not outlive them.
 */
#include "catalogue/ResourceManager.h"

#include "config/DashvaleInitializer.h"
#include "game/The.h"
#include "items/InventoryItem.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "racers/Opponent.h"
#include "racers/Player.h"
#include "services/GameEffect.h"
#include "world/World.h"

namespace dashvale {

namespace {

const Environment::TrackGeometrySkin* FindSkin(const std::vector<Environment::TrackGeometrySkin>& skins,
                                               TrackPiece::TrackShapeType shape) {
    for (const auto& skin : skins) {
        if (skin.shape == shape) return &skin;
    }
    return nullptr;
}

// Null both when there is no world yet and when the world has no variation; callers treat the two
// cases alike.
const Environment::EnvironmentVariation* CurrentVariation() {
    const World* world = The::world.Get();
    return world ? world->currentVariation.get() : nullptr;
}

}  // namespace

void ResourceManager::Awake() { The::resources = this; }

// Hands the visitor the korvel::Ref members, singly or as whole vectors. Members held by
// shared_ptr, such as coinPounch and gemPounch, are not visited.
void ResourceManager::VisitReferences(korvel::ReferenceVisitor& visit) {
    visit(templates.KeyUI);
    visit(templates.UICoin);
    visit(templates.UIGem);
    visit(templates.player);
    visit(templates.opponent);
    visit(templates.crownPawnReward);
    visit(templates.coin);
    visit(templates.key);
    visit(templates.powerUps);
    visit(effects.coinCollect);
    visit(effects.explosion);
    visit(effects.pawnExplosion);
    visit(effects.boostEffect);
    visit(effects.skinChange);
    visit(effects.confettiLoop);
    visit(weapons.meleeRing);
    visit(defaultTrackPieces);
}

const TrackPiece* ResourceManager::GetTrackPiece(TrackPiece::TrackShapeType shape) const {
    for (const auto& piece : defaultTrackPieces) {
        if (piece && piece->shape == shape) return piece.Get();
    }
    korvel::Log::Error("No suitable track piece content was found for ", gameObject()->name);
    return nullptr;
}

const Environment::TrackGeometrySkin* ResourceManager::GetTrackGeometrySkin(TrackPiece::TrackShapeType shape) const {
    if (const Environment::EnvironmentVariation* variation = CurrentVariation()) {
        // The fallback works per shape: a variation that skins only Flat supplies Flat itself,
        // while Pipe still comes from the default skins.
        if (const Environment::TrackGeometrySkin* skin = FindSkin(variation->trackGeometrySkin, shape)) return skin;
    }
    return FindSkin(defaultGeometrySkins, shape);
}

const Environment::TrackGeometrySkin* ResourceManager::GetDefaultsTrackGeometrySkin(
    TrackPiece::TrackShapeType shape) const {
    return FindSkin(defaultGeometrySkins, shape);
}

// Unlike GetTrackGeometrySkin this does not fall back to the default skins, so null means that the
// variation sets no material of its own for the shape.
korvel::MaterialPtr ResourceManager::GetTrackPieceMaterialFromSkinPool(TrackPiece::TrackShapeType shape) const {
    const Environment::EnvironmentVariation* variation = CurrentVariation();
    const Environment::TrackGeometrySkin* skin = variation ? FindSkin(variation->trackGeometrySkin, shape) : nullptr;
    return skin ? skin->trackMaterial : nullptr;
}

const InventoryItem* ResourceManager::GetRewardItem(std::string_view itemName) const {
    for (const std::shared_ptr<InventoryItem>& item : rewardItems) {
        if (item && item->gameObject() && item->gameObject()->name == itemName) return item.get();
    }
    return nullptr;
}

const std::vector<LevelPtr>& ResourceManager::GetTutorialLevels() const {
    return TutorialLevelsInPlay(levels.tutorialLevels);
}

// Returns a reference to one of the two lists, so builtIn must outlive the result and must not be
// a temporary. The remote list is also cleared and refilled when the game initializes again.
const std::vector<LevelPtr>& ResourceManager::TutorialLevelsInPlay(const std::vector<LevelPtr>& builtIn) {
    return DashvaleInitializer::tutorialLevels.empty() ? builtIn : DashvaleInitializer::tutorialLevels;
}

}  // namespace dashvale
