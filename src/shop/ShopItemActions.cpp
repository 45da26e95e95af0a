// A shop cell's selection and its buttons.
#include <string>

#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Text.h"
#include "save/Var.h"
#include "shop/CatalogueSound.h"
#include "shop/Ownership.h"
#include "shop/ShopAdvertising.h"
#include "shop/ShopItem.h"
#include "shop/ShopScreen.h"
#include "shop/ShopTab.h"
#include "ui/GameUI.h"

namespace dashvale {
namespace {

constexpr const char* AD_GET_ITEM = "ad_rewarded_shop_get_item";
constexpr const char* AD_SHOP_PLAY = "ad_interstitial_shop_play";

void ClickFeedback() {
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
}

/// Calls `handler` on the cell while it lives; a listener on a copied cell must never reach the original.
template <class Handler>
void Wire(const korvel::Ref<korvel::Button>& button, ShopItem* item, Handler handler) {
    korvel::Button* target = button.Get();
    if (!target) return;
    // A copied button may carry listeners of the cell it came from, so they are dropped before the
    // new one is added.
    target->onClick.RemoveAllListeners();
    // The listener holds a `Ref` instead of a bare pointer, so a click after the cell is gone does
    // nothing.
    const korvel::Ref<ShopItem> self(item);
    target->onClick.AddListener([self, handler] {
        if (ShopItem* live = self.Get()) (live->*handler)();
    });
}

}  // namespace

void ShopItem::Awake() {
    if (auto* cell = GetComponent<korvel::Button>()) {
        const korvel::Ref<korvel::Button> own(cell);
        Wire(own, this, &ShopItem::Click);
    }
    Wire(equipButton, this, &ShopItem::EquipButton);
    Wire(buyButton, this, &ShopItem::BuyButton);
    Wire(unlockForAdButton, this, &ShopItem::UnlockForAdButton);
    Wire(playButton, this, &ShopItem::PlayButton);
}

void ShopItem::Click() {
    ClickFeedback();
    // Clicking the selected cell deselects it, which puts the equipped skin back on the player.
    ToggleSelected(!selected, false);
}

void ShopItem::ToggleSelected(bool toggle, bool force) {
    if (!force && selected == toggle) return;
    selected = toggle;
    if (korvel::GameObject* look = selectedGraphics.Get()) look->SetActive(toggle);
    if (korvel::GameObject* look = normalGraphics.Get()) look->SetActive(!toggle);
    if (toggle) {
        Select(force);
    } else {
        Deselect();
    }
}

void ShopItem::Select(bool force) {
    const SkinSlot& slot = Slot();
    if (ShopScreen* screen = Screen()) {
        ShopItem* previous = screen->lastSelectedShopItem.Get();
        // The previous cell goes first because its `Deselect` dresses the player in the equipped
        // skin. If A is selected and B is clicked, A restores the equipped skin, B is recorded,
        // and B's skin is put on last. In the reverse order the player would end up without B's
        // skin.
        if (previous && previous != this) previous->ToggleSelected(false, force);
        screen->lastSelectedShopItem = this;
    }
    // Drawn after its neighbours, so the grown cell lies over them.
    transform()->SetAsLastSibling();
    if (korvel::UiAnimator* clips = Animator()) clips->SetTrigger(SELECT_TRIGGER);
    CatalogueSound::Play(&ResourceManager::Sounds::shopSelect);
    slot.wear(skin.name);
}

void ShopItem::Deselect() {
    // The screen's record is cleared only if it still names this cell, so another cell's selection
    // is not lost.
    if (ShopScreen* screen = Screen(); screen && screen->lastSelectedShopItem == this) {
        screen->lastSelectedShopItem = nullptr;
    }
    if (korvel::UiAnimator* clips = Animator()) clips->SetTrigger(IDLE_TRIGGER);
    const SkinSlot& slot = Slot();
    slot.wear(slot.Equipped());
}

void ShopItem::ApplyBoughtItem() {
    const SkinSlot& slot = Slot();
    slot.Equipped() = skin.name;
    // `Own` skips names already listed, so equipping an owned skin through this method adds no
    // duplicate.
    Ownership::Own(slot.Owned(), skin.name);
    // Saved after both changes, so the file holds the skin as owned and equipped together.
    Var::gameSaveData.Save();
    slot.wear(skin.name);
    // The whole tab is refreshed because the cell that was equipped until now must change its look
    // too.
    if (ShopTab* tab = parentTab.Get()) tab->RefreshItems();
}

void ShopItem::EquipButton() {
    ClickFeedback();
    CatalogueSound::Play(&ResourceManager::Sounds::shopEquip);
    ApplyBoughtItem();
}

void ShopItem::PlayButton() {
    ShopAdvertising::ShowInterstitial(AD_SHOP_PLAY);
    ClickFeedback();
    // Leaves by the screen's own way back, which changes the game state.
    if (ShopScreen* screen = Screen()) screen->Back(false);
}

void ShopItem::BuyButton() {
    ClickFeedback();
    const InventoryItem* item = skin.item.Get();
    GameLogic* logic = The::gameLogic.Get();
    if (!item || !logic) return;
    // A balance equal to the price is enough: 250 coins buy an item priced 250.
    if (Var::gameSaveData.GetCurrency(item->currencyType) >= static_cast<double>(item->price)) {
        // The price is taken before `UnlockSkin`, which writes the save, so the save follows the
        // payment.
        logic->RemoveCurrency(item->currencyType, item->price, false, true);
        CatalogueSound::Play(&ResourceManager::Sounds::shopBuy);
        UnlockSkin();
        return;
    }
    // A refused purchase changes neither balance nor ownership; the player gets the message, its
    // animation and a sound.
    if (korvel::Text* refusal = notEnoughCoinsText.Get()) {
        refusal->text = std::string("NOT ENOUGH ") + (item->currencyType == CurrencyType::Gems ? "Gems" : "Coins");
    }
    if (korvel::UiAnimator* pop = notEnoughCoinsAnimator.Get()) pop->SetTrigger(POP_TRIGGER);
    CatalogueSound::Play(&ResourceManager::Sounds::notEnoughCoins);
}

void ShopItem::UnlockForAdButton() {
    ClickFeedback();
    const korvel::Ref<ShopItem> self(this);
    ShopAdvertising::ShowRewarded(AD_GET_ITEM, [self](bool watched) {
        // The answer may come in a later frame, when the cell can be gone, so it is looked up
        // again. An advertisement not watched to the end unlocks nothing.
        if (ShopItem* live = self.Get(); live && watched) live->UnlockSkin();
    });
}

void ShopItem::UnlockSkin() {
    ApplyBoughtItem();
    // Covers a cell without a parent tab, which `ApplyBoughtItem` does not refresh.
    Refresh();
    // Both buying and watching an advertisement end here, while `EquipButton` skips this method,
    // so equipping is not reported as an acquisition.
    ShopAdvertising::TrackItemAcquired(skin.name);
}

}  // namespace dashvale
