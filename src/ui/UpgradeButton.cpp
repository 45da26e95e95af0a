/*
 * Runs a main-menu button that raises one upgrade's level, paid with coins or with a rewarded
 * advertisement. `Click` branches on `upgradeForAd`: `WatchAd` upgrades once the advertisement is
 * watched, `Buy` takes the coins first, and both end in `Upgrade`, which raises the saved level,
 * redraws and saves. `CheckIsAdButton` decides whether the button carries the advertisement offer,
 * tracked by `upgradeAdShowCount` and `currentAdButtonUpgradeType`. It only changes state, so a
 * `Refresh` must follow for the result to be seen.
 */
#include "ui/UpgradeButton.h"

#include <limits>

#include "catalogue/ResourceManager.h"
#include "config/GameConfigSource.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/math/NumberFormat.h"
#include "korvel/math/Random.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/Text.h"
#include "save/Var.h"
#include "services/Audio.h"
#include "ui/GameUI.h"
#include "ui/MainMenu.h"
#include "ui/RewardedAd.h"

namespace dashvale {
namespace {

/// The save's level field of an upgrade; none for a value outside the enumeration.
int* SavedLevel(UpgradeType type) {
    switch (type) {
        case UpgradeType::Speed: return &Var::gameSaveData.speedUpgradeLevel;
        case UpgradeType::CoinBonus: return &Var::gameSaveData.flipRewardUpgradeLevel;
        case UpgradeType::StartBoost: return &Var::gameSaveData.startBoostUpgradeLevel;
    }
    // Reached only by a value cast from outside the enumeration; `Upgrade` then logs an error and
    // changes no level.
    return nullptr;
}

void ClickSound() {
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
}

void SetActive(const korvel::Ref<korvel::GameObject>& object, bool active) {
    if (korvel::GameObject* target = object.Get()) target->SetActive(active);
}

}  // namespace

std::string UpgradeButton::Title(UpgradeType upgradeType) {
    switch (upgradeType) {
        case UpgradeType::Speed: return "速度";
        case UpgradeType::CoinBonus: return "金币奖励";
        case UpgradeType::StartBoost: return "加速度";
    }
    return "";
}

std::string_view UpgradeButton::Placement(UpgradeType upgradeType) {
    switch (upgradeType) {
        case UpgradeType::Speed: return "ad_rewarded_speed_upgrade";
        case UpgradeType::CoinBonus: return "ad_rewarded_coin_bonus_upgrade";
        case UpgradeType::StartBoost: return "ad_rewarded_start_boost_upgrade";
    }
    return "";
}

std::string_view UpgradeButton::TypeName(UpgradeType upgradeType) {
    switch (upgradeType) {
        case UpgradeType::Speed: return "Speed";
        case UpgradeType::CoinBonus: return "CoinBonus";
        case UpgradeType::StartBoost: return "StartBoost";
    }
    return "?";
}

// Level 1 reads 100%, and each level adds two points, so level 5 gives 98 + 10 = 108%.
std::string UpgradeButton::PercentageCaption(int level) {
    // In double precision: a save's level is outside data and 2 × level may not fit an int.
    return korvel::math::GetNumberWithSuffix(98.0 + 2.0 * static_cast<double>(level)) + "%";
}

int UpgradeButton::Level() const { return Var::GetUpgradeLevel(type); }

double UpgradeButton::Price() const { return Var::GetUpgradePrice(Level()); }

// A balance equal to the price is enough, the same test `Click` applies before buying.
bool UpgradeButton::Affordable() const { return Price() <= Var::gameSaveData.GetCurrency(CurrencyType::Coins); }

void UpgradeButton::Setup() {
    if (titleText) titleText->text = Title(type);
    SetActive(attentionObject, false);
    Refresh();
}

// Redraws everything from the saved level, the coin balance and `upgradeForAd`. The coin look is
// applied first and the advertisement look then overrides the background, so the order of the two
// parts matters.
void UpgradeButton::Refresh() {
    const double price = Price();
    const bool affordable = Affordable();
    if (percentageText) percentageText->text = PercentageCaption(Level());
    if (priceText) priceText->text = korvel::math::GetNumberWithSuffix(price);

    const ResourceManager* resources = The::resources.Get();
    // The shine mask takes the same sprite as the background so that the two shapes match. A
    // missing sprite leaves both as they were.
    const auto background = [&](const korvel::SpritePtr& sprite) {
        if (!sprite) return;
        if (backgroundImage) backgroundImage->sprite = sprite;
        if (shineMaskImage) shineMaskImage->sprite = sprite;
    };
    if (resources) {
        background(affordable ? resources->sprites.activeUpgradeButton : resources->sprites.inactiveUpgradeButton);
        const korvel::SpritePtr& coin = affordable ? resources->sprites.coinIcon : resources->sprites.inactiveCoinIcon;
        if (currencyIcon && coin) currencyIcon->sprite = coin;
    }

    SetActive(normalContent, !upgradeForAd);
    SetActive(adContent, upgradeForAd);
    SetActive(attentionObject, upgradeForAd);

    if (upgradeForAd) {
        // An offer costs no coins, so the button must accept presses whatever the balance is.
        if (button) button->interactable = true;
        if (resources) background(resources->sprites.adUpgradeButton);
        if (percentageText) percentageText->color = textColors.adPercentColor;
        if (buttonAnimator) buttonAnimator->SetTrigger(PULSATE_TRIGGER);
    } else {
        if (percentageText) percentageText->color = affordable ? textColors.normalPercentColor : textColors.noCoinsColor;
        if (buttonAnimator) buttonAnimator->SetTrigger(IDLE_TRIGGER);
    }
}

void UpgradeButton::Click() {
    ClickSound();
    if (upgradeForAd) {
        WatchAd();
        return;
    }
    // The price is worked out once and handed to `Buy`, so the amount compared with the balance is
    // the amount taken.
    const double price = Price();
    if (price <= Var::gameSaveData.GetCurrency(CurrencyType::Coins)) {
        Buy(price);
        return;
    }
    if (const ResourceManager* resources = The::resources.Get(); resources && resources->sounds.notEnoughCoins) {
        Audio::PlayClip(resources->sounds.notEnoughCoins);
    }
    if (notEnoughCoinsAnimator) notEnoughCoinsAnimator->SetTrigger(POP_TRIGGER);
}

void UpgradeButton::Buy(double price) {
    // Paid and upgraded in one write (Upgrade saves): a save between the two would keep the coins taken and
    // lose the level if the game died right then.
    if (GameLogic* gameLogic = The::gameLogic.Get()) {
        gameLogic->ModifyCurrency(CurrencyType::Coins, -price, false, false);
    } else {
        Var::gameSaveData.AddCurrency(CurrencyType::Coins, -price);
    }
    korvel::Log::Info("Upgrade ", TypeName(type), " bought for ", price, " coins, balance ",
                      Var::gameSaveData.GetCurrency(CurrencyType::Coins));
    if (const ResourceManager* resources = The::resources.Get()) Audio::PlayClip(resources->sounds.upgrade);
    Upgrade();
}

// Shared last step of both ways to pay. A level already at the int maximum stays there instead of
// overflowing, and the redraw and save happen in every case.
void UpgradeButton::Upgrade() {
    if (int* level = SavedLevel(type)) {
        if (*level < std::numeric_limits<int>::max()) ++*level;
        korvel::Log::Info("Upgrade ", TypeName(type), " now at level ", *level);
    } else {
        korvel::Log::Error("Upgrade of an unknown type ", static_cast<int>(type), " ignored");
    }
    RefreshAll(*this);
    Var::gameSaveData.Save();
}

void UpgradeButton::WatchAd() {
    // The offer is cleared before the advertisement is requested because the answer can arrive
    // inside `Show`, and the redraw it triggers must already draw the coin look. It also means the
    // offer is used up whether or not the advertisement is watched.
    upgradeForAd = false;
    upgradeAdShowCount = 0;
    ClickSound();
    const korvel::Ref<UpgradeButton> self(this);
    RewardedAd::Show(Placement(type), [self](bool watched) {
        // The answer may come on a later frame, so the button is fetched through the reference
        // again and may no longer be there.
        UpgradeButton* offered = self.Get();
        if (!offered) return;
        if (watched) {
            offered->Upgrade();
        } else {
            RefreshAll(*offered);  // the offer is gone
        }
    });
}

// Starts, prolongs or ends the offer; each call that keeps it adds one to the count. With
// `adUpgradeStayCount` at 3, a successful roll makes the count 1, the next two calls raise it to 2
// and 3 while an advertisement is available, and the fourth ends the offer and resets the count to
// 0. While one type holds the offer, buttons of other types return at once with their state
// untouched.
void UpgradeButton::CheckIsAdButton() {
    if (upgradeAdShowCount > 0 && type != currentAdButtonUpgradeType) return;
    const std::string_view placement = Placement(upgradeAdShowCount > 0 ? currentAdButtonUpgradeType : type);
    const NorvanGameConfig& config = GameConfigSource::Current();
    if (upgradeAdShowCount > 0 && upgradeAdShowCount < config.adUpgradeStayCount) {
        upgradeForAd = RewardedAd::Available(placement);
    } else if (upgradeAdShowCount <= 0) {
        const float r = korvel::Random::value();
        const float chance = Affordable() ? config.adUpgradeHaveCoins : config.adUpgradeNoCoins;
        // With a chance of 0.3, a roll of 0.25 goes on to ask for an advertisement, while 0.5 does
        // not ask at all. The chance depends on whether the player can pay with coins.
        if (r <= chance && RewardedAd::Available(placement)) upgradeForAd = true;
    } else {
        upgradeForAd = false;
    }
    if (upgradeForAd) {
        currentAdButtonUpgradeType = type;
        if (upgradeAdShowCount < std::numeric_limits<int>::max()) ++upgradeAdShowCount;
    } else {
        // Zero frees the offer, so the next button checked may roll for it, whatever its type.
        upgradeAdShowCount = 0;
    }
}

// Spending coins can change what the other upgrades look like, so the whole menu row is redrawn
// where there is one; otherwise just the button passed in.
void UpgradeButton::RefreshAll(UpgradeButton& fallback) {
    GameUI* gameUI = The::gameUI.Get();
    if (MainMenu* menu = gameUI ? gameUI->mainMenu.Get() : nullptr) {
        menu->RefreshUpgradeButtons();
    } else {
        fallback.Refresh();
    }
}

void UpgradeButton::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(button);
    visit(attentionObject);
    visit(titleText);
    visit(percentageText);
    visit(priceText);
    visit(icon);
    visit(currencyIcon);
    visit(backgroundImage);
    visit(shineMaskImage);
    visit(normalContent);
    visit(adContent);
    visit(notEnoughCoinsAnimator);
    visit(buttonAnimator);
}

}  // namespace dashvale
