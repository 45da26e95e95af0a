// The shop screen's free-currency offer rotation and the culling of cells outside the view.
#include "config/GameConfigSource.h"
#include "korvel/core/GameObject.h"
#include "korvel/ui/RectTransform.h"
#include "shop/GemOfferShopElement.h"
#include "shop/ShopItem.h"
#include "shop/ShopScreen.h"
#include "shop/ShopTab.h"

namespace dashvale {

void ShopScreen::SetCurrencyOffer() {
    if (currentOfferShowCount < GameConfigSource::Current().shopOfferChangeFrequency) {
        ++currentOfferShowCount;
    } else {
        currentCurrencyType = currentCurrencyType == CurrencyType::Gems ? CurrencyType::Coins : CurrencyType::Gems;
        currentOfferShowCount = 1;
    }
    for (const korvel::Ref<GemOfferShopElement>& ref : gemOffers) {
        if (GemOfferShopElement* offer = ref.Get()) offer->SetupByType(currentCurrencyType);
    }
}

void ShopScreen::LateUpdate() { CullItems(); }

void ShopScreen::CullItems() {
    const ShopTab* tab = currentTab.Get();
    const korvel::RectTransform* view = itemViewRect.Get();
    if (!tab || !view) return;
    const korvel::UiRect& window = view->rect();
    for (const korvel::Ref<ShopItem>& ref : tab->generatedItems) {
        ShopItem* item = ref.Get();
        korvel::GameObject* contents = item ? item->contents.Get() : nullptr;
        const korvel::RectTransform* cell = item ? item->Rect() : nullptr;
        if (!contents || !cell) continue;
        // The cell's top edge measured up from the view's bottom edge: inside while the cell overlaps the view.
        const float top = cell->rect().y + cell->rect().height - window.y;
        const bool inside = top > 0.0f && top < window.height + cell->rect().height;
        if (contents->activeSelf() != inside) contents->SetActive(inside);
    }
}

}  // namespace dashvale
