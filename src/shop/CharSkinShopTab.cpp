/*
 * Supplies the character-skin category with its skins, their collection names and their ownership,
 * and puts a currency offer above the grid. The skins come from the catalogue and ownership from
 * the save data, while `skinCollectionOrder` drives both the grouping and the names. Building the
 * items places the offer first and then leaves the grid to the base tab.
 */
#include "shop/CharSkinShopTab.h"

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/RectTransform.h"
#include "save/Var.h"
#include "shop/GemOfferShopElement.h"
#include "shop/ShopScreen.h"
#include "vehicles/CharSkin.h"

namespace dashvale {

bool CharSkinShopTab::IsItemUnlocked(const UISkin& item) const {
    return Owns(Var::gameSaveData.unlockedCharSkins, item);
}

std::vector<UISkin> CharSkinShopTab::GetSkinsCollection() const {
    std::vector<const InventoryItem*> catalogue;
    // Without a catalogue the list stays empty and the grouping runs on no skins.
    if (const ResourceManager* resources = The::resources.Get()) {
        for (const auto& skin : resources->allCharSkins) catalogue.push_back(skin.get());
    }
    return SkinsInCollections(catalogue, skinCollectionOrder, "character skin");
}

std::vector<std::string> CharSkinShopTab::GetCollectionNames() const { return CollectionNames(skinCollectionOrder); }

void CharSkinShopTab::InitializeItems() {
    ShopScreen* screen = Screen();
    const GemOfferShopElement* offerTemplate = screen ? screen->gemsOfferElement.Get() : nullptr;
    if (generateItems && offerTemplate && itemHolder) {
        GemOfferShopElement* offer = engine().Instantiate(offerTemplate, itemHolder->transform());
        offer->gameObject()->name = "GemOffer";
        offer->transform()->SetLocalPosition(korvel::Vector3(0.0f));
        offer->transform()->SetLocalScale(korvel::Vector3(1.0f));
        offer->SetPosition(korvel::Vector2(0.0f), korvel::Vector2(0.0f, OFFER_TOP), korvel::Vector2(0.0f, gapOffset.y));
        offer->gameObject()->SetActive(true);
        // The screen's list and the tab's own list both refer to this same copy.
        screen->gemOffers.emplace_back(offer);
        generatedElements.emplace_back(offer);
        // Must precede the base call, so that the grid starts below the offer. When no offer is
        // made, `offset` keeps its value.
        offset = korvel::Vector2(0.0f, GRID_TOP);
    }
    ShopTab::InitializeItems();
}

}  // namespace dashvale
