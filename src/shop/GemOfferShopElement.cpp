/*
 * Offers gems or coins in exchange for a rewarded advertisement and starts the payout once it has
 * been watched. `SetupByType` picks the currency and fills in texts and pictures; the button then
 * leads through `GetGemsButton` to the advertisement, whose callback calls `GiveGems`. The chosen
 * currency is the state they share, and the amount is worked out from it on each call rather than
 * stored.
 */
#include "shop/GemOfferShopElement.h"

#include <algorithm>
#include <cmath>

#include "catalogue/ResourceManager.h"
#include "config/GameConfigSource.h"
#include "game/The.h"
#include "items/CurrencyInventoryItem.h"
#include "items/InventoryItem.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/math/Math.h"
#include "korvel/math/NumberFormat.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/Text.h"
#include "save/Var.h"
#include "shop/ShopAdvertising.h"
#include "ui/GameUI.h"
#include "ui/WatchAdButton.h"

namespace dashvale {
namespace {

korvel::SpritePtr PreviewOf(const std::shared_ptr<CurrencyInventoryItem>& purse) {
    return purse ? purse->previewImage : nullptr;
}

}  // namespace

void GemOfferShopElement::Awake() {
    WatchAdButton* adButton = watchAdButton.Get();
    korvel::Button* button = adButton ? adButton->GetComponent<korvel::Button>() : nullptr;
    if (!button) return;
    // Clears listeners the button already has, so that one press makes one request.
    button->onClick.RemoveAllListeners();
    // The button may outlive the offer, so the handler holds a reference it can test instead of a
    // bare `this`.
    const korvel::Ref<GemOfferShopElement> self(this);
    button->onClick.AddListener([self] {
        if (GemOfferShopElement* offer = self.Get()) offer->GetGemsButton();
    });
}

// Gems pay the configured number as it is. Coins are scaled by the coin bonus upgrade and rounded
// down: a bonus of 1.5 on a configured 101 gives 151.5, so 151 is paid.
int GemOfferShopElement::OfferAmount() const {
    const NorvanGameConfig& config = GameConfigSource::Current();
    if (offerCurrencyType_ == CurrencyType::Gems) return config.shopGemOfferValue;
    return static_cast<int>(std::floor(Var::GetUpgradeValue(UpgradeType::CoinBonus) * config.shopCoinOfferValue));
}

void GemOfferShopElement::SetupByType(CurrencyType currencyType) {
    if (currencyType != CurrencyType::Gems && currencyType != CurrencyType::Coins) {
        korvel::Log::Error("The free-currency offer has no look for currency type ", static_cast<int>(currencyType));
        return;
    }
    // Has to be set before the texts are filled, because `OfferAmount` reads it.
    offerCurrencyType_ = currencyType;
    const ResourceManager* resources = The::resources.Get();
    const bool gems = currencyType == CurrencyType::Gems;
    if (korvel::Text* title = currencyTitleText.Get()) title->text = gems ? "免费" : "FREE COINS";
    if (korvel::Text* value = currencyValueText.Get()) {
        value->text = gems ? "+" + std::to_string(OfferAmount()) + " gem"
                           : "+" + korvel::math::GetNumberWithSuffix(OfferAmount()) + " coin";
    }
    if (korvel::Image* chest = currencyChestIcon.Get(); chest && resources) {
        // A missing purse or preview leaves the current picture in place instead of blanking it.
        if (korvel::SpritePtr picture = PreviewOf(gems ? resources->templates.gemPounch : resources->templates.coinPounch)) {
            chest->sprite = std::move(picture);
        }
    }
    if (korvel::Image* icon = currencyIcon.Get(); icon && resources) {
        const auto& icons = resources->sprites.shop.currencyTypeIcons;
        if (const auto found = icons.find(currencyType); found != icons.end() && found->second) icon->sprite = found->second;
    }
}

void GemOfferShopElement::GetGemsButton() {
    GameUI* gameUI = The::gameUI.Get();
    if (gameUI) gameUI->ClickFeedback();
    const korvel::Ref<GemOfferShopElement> self(this);
    // The answer may arrive after the shop has destroyed this offer, so the callback looks it up
    // again before touching it. The button is rechecked whether or not the advertisement was
    // watched to the end.
    ShopAdvertising::ShowRewarded(AD_GEM_OFFER, [self](bool watched) {
        GemOfferShopElement* offer = self.Get();
        if (!offer) return;
        if (watched) offer->GiveGems();
        if (WatchAdButton* button = offer->watchAdButton.Get()) button->CheckAd(false);
    });
}

void GemOfferShopElement::GiveGems() {
    const int amount = OfferAmount();
    GameUI* gameUI = The::gameUI.Get();
    if (!gameUI) return;
    // The cap keeps large coin sums from blocking the screen for long. An amount of 5 blocks for
    // 1.25 + 5 * 0.02 = 1.35 s, while 40 or more stops at 2.05 s.
    const float icons = static_cast<float>(std::clamp(amount, 0, MAX_ICONS));
    gameUI->ShowInteractivityBlocker(BLOCKER_SECONDS + BLOCKER_PER_ICON * icons, "", 0.0f);
    if (CurrencyUI* counter = gameUI->currency.Get()) {
        // Without a chest the currency flies from the counter's own place.
        const korvel::Transform* from = gemChestTransform.Get();
        counter->PlayCurrencyAnimation(offerCurrencyType_, amount, from ? *from : *counter->transform(), false, -20.0f,
                                       true);
    }
}

void GemOfferShopElement::VisitReferences(korvel::ReferenceVisitor& visit) {
    ShopElement::VisitReferences(visit);
    visit(currencyChestIcon);
    visit(currencyIcon);
    visit(currencyValueText);
    visit(currencyTitleText);
    visit(gemChestTransform);
    visit(watchAdButton);
}

}  // namespace dashvale
