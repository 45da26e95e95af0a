/*
 * Decides at each main-menu opening whether to offer a skin or the gem purse, shows the offer and
 * carries out the claim. Setup drives it: it ends, continues or starts an offer, with GetSkinData
 * choosing the item and SetButtonData drawing it. A press goes through the advertisement or the
 * currency path, and both lead to UnlockItem on success. The item and its show count are static,
 * so they outlive a single button, and Reset clears them together.
 */
#include "shop/SkinAttentionButton.h"

#include <string>
#include <vector>

#include "catalogue/ResourceManager.h"
#include "config/GameConfigSource.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "items/CurrencyInventoryItem.h"
#include "items/InventoryItem.h"
#include "korvel/core/GameObject.h"
#include "korvel/math/Random.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/Text.h"
#include "save/Var.h"
#include "shop/CatalogueSound.h"
#include "shop/Ownership.h"
#include "shop/ShopAdvertising.h"
#include "ui/GameUI.h"
#include "ui/RewardPopUp.h"
#include "ui/UpgradeButton.h"
#include "vehicles/CharSkin.h"
#include "vehicles/PawnSkin.h"

namespace dashvale {
namespace {

/// Every vehicle and character skin of the catalogue, vehicles first.
std::vector<const InventoryItem*> CatalogueSkins(const ResourceManager& resources) {
    // The pointers are borrowed from the catalogue and may include null entries, which GetSkinData
    // skips.
    std::vector<const InventoryItem*> skins;
    for (const auto& skin : resources.allSkins) skins.push_back(skin.get());
    for (const auto& skin : resources.allCharSkins) skins.push_back(skin.get());
    return skins;
}

const InventoryItem* GemPurse() {
    const ResourceManager* resources = The::resources.Get();
    return resources ? resources->templates.gemPounch.get() : nullptr;
}

}  // namespace

bool SkinAttentionButton::IsAdAvailable() const { return ShopAdvertising::IsRewardedAvailable(AD_SKIN_ATTENTION); }

// Both values go together because Setup takes a count above zero to mean that an offer is running.
void SkinAttentionButton::Reset() {
    skinAttentionShowCont = 0;
    attentionItem = nullptr;
}

bool SkinAttentionButton::OffersForAd(const InventoryItem& item) {
    // The purse is recognised by address, so the offer has to be the catalogue's template itself
    // and not a copy of it.
    return &item == GemPurse() || item.unlockCondition == InventoryItem::UnlockConditionType::Ad;
}

bool SkinAttentionButton::Setup() {
    // A shown upgrade advertisement takes precedence and ends even a running offer.
    if (UpgradeButton::upgradeAdShowCount > 0) {
        Reset();
        return false;
    }
    // The skin may have become owned elsewhere since it was offered.
    if (const InventoryItem* offered = attentionItem.Get(); offered && Ownership::IsOwned(*offered)) {
        Reset();
        return false;
    }
    const NorvanGameConfig& config = GameConfigSource::Current();
    const bool running = skinAttentionShowCont > 0;
    // The chance is rolled only for a new offer; a running one returns without a roll. A chance of
    // 0 starts none, as long as the random value is not negative.
    if (!running && !(korvel::Random::value() < config.menuAttentionButtonShowChance)) {
        Reset();
        return false;
    }
    if (!running) GetSkinData();
    // With a stay count of 3 the count reaches 1, 2 and 3 on three openings; the fourth finds 3 >=
    // 3 and ends the offer. A new one can be rolled at the opening after that.
    if (skinAttentionShowCont >= config.menuAttentionStayCount) {
        Reset();
        return false;
    }
    // Counted before the check below, so an opening where the purse stays hidden for want of an
    // advertisement uses up one of its turns too.
    ++skinAttentionShowCont;
    const InventoryItem* offered = attentionItem.Get();
    if (offered && (offered != GemPurse() || IsAdAvailable())) {
        SetButtonData();
        return true;
    }
    return false;
}

void SkinAttentionButton::GetSkinData() {
    attentionItem = nullptr;
    const ResourceManager* resources = The::resources.Get();
    if (!resources) return;
    const bool adAvailable = IsAdAvailable();
    std::vector<const InventoryItem*> candidates;
    for (const InventoryItem* skin : CatalogueSkins(*resources)) {
        if (!skin || Ownership::IsOwned(*skin)) continue;
        // With an advertisement ready the skin's own IsUnlocked decides. Without one only currency
        // skins within the balance fit, and a balance equal to the price is enough.
        const bool fits = adAvailable ? skin->IsUnlocked()
                                      : skin->unlockCondition == InventoryItem::UnlockConditionType::Currency &&
                                            Var::gameSaveData.GetCurrency(skin->currencyType) >= skin->price;
        if (fits) candidates.push_back(skin);
    }
    if (candidates.empty()) {
        attentionItem = GemPurse();
        return;
    }
    // The empty list has been dealt with above, so there is at least one candidate to draw.
    attentionItem = candidates[static_cast<std::size_t>(korvel::Random::Range(0, static_cast<int>(candidates.size())))];
}

void SkinAttentionButton::SetButtonData() {
    const InventoryItem* offered = attentionItem.Get();
    const ResourceManager* resources = The::resources.Get();
    if (!offered) return;
    if (korvel::Image* picture = previewImage.Get()) {
        korvel::SpritePtr sprite = offered->previewImage;
        // Without a picture of its own the item shows the shop's icon of its kind.
        if (!sprite && resources) {
            const auto& shop = resources->sprites.shop;
            // The kind is found by cast; an item that is neither vehicle nor character skin, such
            // as the purse, gets the gem icon.
            if (dynamic_cast<const PawnSkin*>(offered)) sprite = shop.vehicleSkinIcon;
            else if (dynamic_cast<const CharSkin*>(offered)) sprite = shop.charSkinIcon;
            else if (const auto found = shop.currencyTypeIcons.find(CurrencyType::Gems); found != shop.currencyTypeIcons.end())
                sprite = found->second;
        }
        picture->sprite = sprite;
    }
    const bool forAd = OffersForAd(*offered);
    if (korvel::GameObject* look = adContent.Get()) look->SetActive(forAd);
    if (korvel::GameObject* look = currencyContent.Get()) look->SetActive(!forAd);
    // An offer for an advertisement has no price to fill in.
    if (forAd) return;
    if (korvel::Text* label = currencyText.Get()) label->text = std::to_string(offered->price);
    if (korvel::Image* icon = currencyIcon.Get(); icon && resources) {
        const auto& icons = resources->sprites.shop.currencyTypeIcons;
        if (const auto found = icons.find(offered->currencyType); found != icons.end()) icon->sprite = found->second;
    }
}

void SkinAttentionButton::ButtonPressed() {
    const InventoryItem* offered = attentionItem.Get();
    if (!offered) return;
    if (OffersForAd(*offered)) {
        UnlockForAd();
    } else {
        UnlockForCurrency();
    }
}

void SkinAttentionButton::UnlockForAd() {
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
    // The button may be gone when the advertisement ends, so the callback holds a reference and
    // looks it up again. Reset is static and needs no button.
    const korvel::Ref<SkinAttentionButton> self(this);
    ShopAdvertising::ShowRewarded(AD_SKIN_ATTENTION, [self](bool watched) {
        SkinAttentionButton* button = self.Get();
        if (watched && button) {
            button->UnlockItem();
            return;
        }
        Reset();
        if (button) button->Withdraw();
    });
}

void SkinAttentionButton::UnlockForCurrency() {
    const InventoryItem* offered = attentionItem.Get();
    GameLogic* logic = The::gameLogic.Get();
    if (!offered || !logic) return;
    // The offer was affordable when it was made; a balance spent since then buys nothing.
    if (Var::gameSaveData.GetCurrency(offered->currencyType) < offered->price) {
        CatalogueSound::Play(&ResourceManager::Sounds::notEnoughCoins);
        Reset();
        Withdraw();
        return;
    }
    logic->RemoveCurrency(offered->currencyType, offered->price, false, true);
    // UnlockItem reads attentionItem again, so the offer must not be reset between payment and
    // this call.
    UnlockItem();
}

// Hands the item to the reward pop-up, then ends the offer. Once Reset has cleared the item, a
// further press returns at once in ButtonPressed.
void SkinAttentionButton::UnlockItem() {
    const InventoryItem* offered = attentionItem.Get();
    GameUI* gameUI = The::gameUI.Get();
    if (auto* popUp = gameUI ? dynamic_cast<RewardPopUp*>(gameUI->rewardPopup.Get()) : nullptr; popUp && offered) {
        popUp->Setup(*offered);
    }
    Reset();
    Withdraw();
}

// Hides the button only; the callers reset the offer themselves beforehand.
void SkinAttentionButton::Withdraw() { gameObject()->SetActive(false); }

// The offered item is static and belongs to no single button, so it is not visited here.
void SkinAttentionButton::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(animator);
    visit(previewImage);
    visit(adContent);
    visit(currencyContent);
    visit(currencyText);
    visit(currencyIcon);
}

}  // namespace dashvale
