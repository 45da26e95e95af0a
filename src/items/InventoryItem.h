#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"
#include "korvel/render/Material.h"
#include "korvel/ui/Sprite.h"
#include "save/CurrencyType.h"

namespace korvel {
class Renderer;
}

namespace dashvale {

class TeamSkin;

/// How an owned item's model is posed when the UI shows it. Constructed empty it is the identity.
struct ItemOrientation {
    korvel::Vector3 position{0.0f};
    korvel::Vector3 rotation{0.0f};  ///< Euler degrees
    float scale = 1.0f;
};

/// Anything the player can own: a model in the catalogue with its shop collection, unlock rule, price and the
/// poses the menus show it in. Items are known by their object name everywhere, the save included.
class InventoryItem : public korvel::Component {
public:
    enum class CollectionType { Classic = 0, Wacky = 1, Special = 2, Skateboards = 3, Beach = 4, Secret = 5, Glidenauts = 6 };
    enum class UnlockConditionType { Currency = 0, Ad = 1, Free = 2 };
    enum class UnlockType { AlwaysUnlocked = 0, AfterLevel = 1, AfterXpLevel = 2 };

    static const int VISIBILITY_FLOAT;
    static const int DISTANCE_VISIBILITY_FLOAT;

    CollectionType collectionType = CollectionType::Classic;
    UnlockConditionType unlockCondition = UnlockConditionType::Currency;
    UnlockType unlockType = UnlockType::AlwaysUnlocked;
    CurrencyType currencyType = CurrencyType::Coins;
    int price = 100;  ///< currency amount, or for `AfterLevel` the overall level it becomes available at
    bool isSecret = false;
    ItemOrientation levelCompleteScreenOrientation{{0.0f, -115.0f, 0.0f}, {0.0f, 160.0f, 0.0f}, 200.0f};
    ItemOrientation chestGamePrizeOrientation{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 75.0f};
    ItemOrientation chestGameChestOrientation{{0.0f, -40.0f, 0.0f}, {30.0f, 180.0f, 0.0f}, 75.0f};
    std::vector<korvel::Ref<korvel::Renderer>> teamColorRenderers;
    korvel::SpritePtr previewImage;
    std::vector<korvel::MaterialPtr> meshMaterials;
    std::vector<korvel::Ref<korvel::Renderer>> renderers;

    /// Paints every team-coloured part with the team's material; a missing team leaves the paint as it is.
    void SetTeamSkin(const TeamSkin* newSkin);
    /// Readies the model for drawing inside the UI: shadows off, every material once in `meshMaterials`, drawn
    /// in `renderQueue`.
    virtual void SetupForUI(int renderQueue);
    /// Fades the prepared model with its screen.
    void SetVisibility(float alpha);

    // Provisional (shop): the unlock rule and names the shop reads, until the inventory's own versions land.
    /// Whether an `Ad` item may be unlocked for an advertisement now; says nothing about ownership.
    bool IsUnlocked() const;
    static std::string_view GetCollectionName(CollectionType collection);
    // End of provisional.

    void VisitReferences(korvel::ReferenceVisitor& visit) override;

protected:
    InventoryItem() = default;
    InventoryItem(const InventoryItem&) = default;
};

// Provisional (shop): the purse item and the shop's view of an item, until the inventory's own versions land.
/// A purse model that stands for an amount of currency.
class CurrencyInventoryItem final : public InventoryItem {};

/// What a shop cell shows of an item.
struct UISkin {
    const InventoryItem* item = nullptr;
    korvel::SpritePtr previewImage;
    std::string name;

    std::string_view GetCollectionName() const {
        return item ? InventoryItem::GetCollectionName(item->collectionType) : std::string_view();
    }
};
// End of provisional.

}  // namespace dashvale
