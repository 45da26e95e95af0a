/*
 * Drives the short-lived captions and currency effects shown over a race. Combo and praise share
 * one path: the text is set first, then Appear switches the animator's object on and fires its
 * trigger. Praise lines and currency icons come from the resource catalogue, with a fallback when
 * it or the entry is absent. Currency gains work differently: each call copies an inactive
 * template and remembers the copy, so that the next call can send it away. Open switches the three
 * caption animators off, so nothing left from an earlier showing reappears.
 */
#include "ui/InGameScreen.h"

#include <cmath>

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Format.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Random.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiSprites.h"
#include "ui/CoinAddEffect.h"

namespace dashvale {
namespace {

void Deactivate(const korvel::Ref<korvel::UiAnimator>& animator) {
    if (korvel::UiAnimator* target = animator.Get()) target->gameObject()->SetActive(false);
}

// The object is switched on before the trigger because Open leaves it off through Deactivate.
void Appear(const korvel::Ref<korvel::UiAnimator>& animator) {
    if (korvel::UiAnimator* target = animator.Get()) {
        target->gameObject()->SetActive(true);
        target->SetTrigger(InGameScreen::APPEAR_TRIGGER);
    }
}

/// The shop's icon for the currency; the toolkit's own coin and gem while the catalogue has none.
korvel::SpritePtr CurrencyIcon(CurrencyType currencyType) {
    if (const ResourceManager* resources = The::resources.Get()) {
        const auto& icons = resources->sprites.shop.currencyTypeIcons;
        // An entry with a null sprite counts as missing too. In the fallback, every currency other
        // than gems gets the coin.
        if (const auto found = icons.find(currencyType); found != icons.end() && found->second) return found->second;
    }
    return korvel::UiSprites::Builtin().Get(currencyType == CurrencyType::Gems ? "gem" : "coin");
}

// Takes a pointer to member so that kill and praise lists share one lookup. The result refers
// either to the catalogue's own vector or to the static empty one, never to a temporary, so
// callers may hold it by reference while the catalogue lives.
const std::vector<std::string>& CatalogueTexts(std::vector<std::string> ResourceManager::*list) {
    static const std::vector<std::string> none;
    const ResourceManager* resources = The::resources.Get();
    return resources ? resources->*list : none;
}

}  // namespace

std::string InGameScreen::BoostCaption(GameLogic::BoostType boostType, float boostMultiplier) {
    std::string caption;
    switch (boostType) {
        case GameLogic::BoostType::Speed: caption = "SPEED BOOST!"; break;
        case GameLogic::BoostType::Start: caption = "START BOOST!"; break;
        case GameLogic::BoostType::Flip: caption = "FLIP BOOST!"; break;
        default: caption = "BOOST!"; break;
    }
    // A multiplier of exactly 1 or less adds nothing, so a flip at 1.0 reads just "FLIP BOOST!".
    if (boostMultiplier > 1.0f) caption = korvel::Format("{0} x{1}", caption, boostMultiplier);
    return caption;
}

std::string InGameScreen::CurrencyAddCaption(double value) {
    // The cast to float comes before the floor, so large amounts lose their last digits: 16777217
    // becomes 16777216.
    const float whole = std::floor(static_cast<float>(value));
    // Far outside any coin amount the game pays; kept printable rather than undefined.
    if (!std::isfinite(whole) || std::fabs(whole) > 1e15f) return "+0";
    // Appended rather than `"+" + ...`: g++ 12 warns falsely (-Wrestrict) on a literal plus a temporary.
    std::string caption = "+";
    // The bound of 1e15 above lies well within long long, which keeps this conversion defined.
    caption += std::to_string(static_cast<long long>(whole));
    return caption;
}

// The number stands outside both size tags and so takes the label's own size: 3 gives
// "<size=50>COMBO</size> <size=55>x</size>3".
std::string InGameScreen::MultiplierCaption(int amount) {
    return korvel::Format("<size=50>COMBO</size> <size=55>x</size>{0}", amount);
}

void InGameScreen::Open(bool useAnimation, bool setPreviousMenu) {
    MenuScreen::Open(useAnimation, setPreviousMenu);
    Deactivate(congratsAnimator);
    Deactivate(multiplierAnimator);
    Deactivate(boostTextAnimator);
}

void InGameScreen::ShowMultiplierText(int amount) {
    if (multiplierText) multiplierText->text = MultiplierCaption(amount);
    Appear(multiplierAnimator);
}

// Only fires the trigger; the object itself is switched off by the next Open.
void InGameScreen::HideMultiplierText() {
    if (multiplierAnimator) multiplierAnimator->SetTrigger(HIDE_TRIGGER);
}

void InGameScreen::ShowKillText() { ShowRandomCongrats(CatalogueTexts(&ResourceManager::killTexts)); }

void InGameScreen::ShowCongratsText() { ShowRandomCongrats(CatalogueTexts(&ResourceManager::congratsTexts)); }

void InGameScreen::ShowRandomCongrats(const std::vector<std::string>& lines) {
    // Without a line to show, an empty caption would pop up for nothing.
    if (lines.empty()) return;
    if (congratsText) {
        // Relies on the integer upper bound being exclusive: three lines must give indexes 0 to 2,
        // since the vector access is unchecked.
        congratsText->text = lines[static_cast<std::size_t>(korvel::Random::Range(0, static_cast<int>(lines.size())))];
    }
    TriggerCongratsAnimation();
}

void InGameScreen::TriggerCongratsAnimation() { Appear(congratsAnimator); }

void InGameScreen::ShowBoostText(GameLogic::BoostType boostType, float boostMultiplier) {
    if (boostText) boostText->text = BoostCaption(boostType, boostMultiplier);
}

void InGameScreen::CreateCurrencyAddEffect(double value, CurrencyType currencyType) {
    // The effect still showing is sent away before the template is checked, so it leaves even when
    // no new one can be made.
    if (CoinAddEffect* showing = currentCoinAddEffect.Get(); showing && showing->anim) {
        showing->anim->SetTrigger(DISAPPEAR_TRIGGER);
    }
    const CoinAddEffect* effectTemplate = coinAddEffect.Get();
    if (!effectTemplate) return;
    korvel::Transform* parent = effectTemplate->transform()->parent();
    CoinAddEffect* effect = engine().Instantiate(effectTemplate, parent);
    // The copy starts at its parent's origin, unrotated, whatever offset the template has.
    effect->transform()->SetLocalPosition(korvel::Vector3(0.0f));
    effect->transform()->SetLocalRotation(korvel::math::Identity());
    // Only the newest copy is remembered; the one before it has already had its disappear trigger.
    currentCoinAddEffect = effect;
    if (effect->text) effect->text->text = CurrencyAddCaption(value);
    if (effect->icon) effect->icon->sprite = CurrencyIcon(currencyType);
    // The copy is switched on only once its text and icon are set, so the template's placeholder
    // content does not show. RefreshPosition follows the reset of the local position above, which
    // would otherwise overwrite a position set by it.
    effect->gameObject()->SetActive(true);
    effect->RefreshPosition();
}

void InGameScreen::VisitReferences(korvel::ReferenceVisitor& visit) {
    MenuScreen::VisitReferences(visit);
    visit(congratsAnimator);
    visit(multiplierAnimator);
    visit(boostTextAnimator);
    visit(coinAddEffect);
    // The current copy is made at run time, yet it is a Ref field like the others and is visited
    // with them.
    visit(currentCoinAddEffect);
    visit(multiplierText);
    visit(congratsText);
    visit(boostText);
}

}  // namespace dashvale
