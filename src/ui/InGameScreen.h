/*
 * Declares the in-race overlay, a menu screen whose captions are pushed in by calls from the game
 * rather than polled. Each popup pairs a text with an animator, and Open resets the animators'
 * objects before a race uses them. Currency effects are copies of one template, with a single
 * reference to the latest.
 */
#pragma once

#include <string>
#include <vector>

#include "game/GameLogic.h"
#include "korvel/core/Ref.h"
#include "korvel/ui/UiAnimator.h"
#include "save/CurrencyType.h"
#include "ui/MenuScreen.h"

namespace korvel {
class Text;
}

namespace dashvale {

class CoinAddEffect;

/// The screen over the race: combo, praise and boost captions, and the "+N" that follows the player.
class InGameScreen final : public MenuScreen {
public:
    // The trigger names are hashed once at start-up, so firing one needs no string work.
    static inline const int APPEAR_TRIGGER = korvel::UiAnimator::StringToHash("Appear");
    static inline const int HIDE_TRIGGER = korvel::UiAnimator::StringToHash("Hide");
    static inline const int DISAPPEAR_TRIGGER = korvel::UiAnimator::StringToHash("Disappear");

    korvel::Ref<korvel::UiAnimator> congratsAnimator;
    korvel::Ref<korvel::UiAnimator> multiplierAnimator;
    korvel::Ref<korvel::UiAnimator> boostTextAnimator;
    korvel::Ref<CoinAddEffect> coinAddEffect;  ///< template, inactive, under the parent the copies go to
    // Empty until the first currency effect; each new effect replaces it.
    korvel::Ref<CoinAddEffect> currentCoinAddEffect;
    korvel::Ref<korvel::Text> multiplierText;
    korvel::Ref<korvel::Text> congratsText;
    korvel::Ref<korvel::Text> boostText;

    void Open(bool useAnimation = true, bool setPreviousMenu = true) override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    void ShowMultiplierText(int amount);
    void HideMultiplierText();
    void ShowKillText();
    void ShowCongratsText();
    // Plays the praise popup without choosing a line, so the text set last is shown again.
    void TriggerCongratsAnimation();
    void ShowBoostText(GameLogic::BoostType boostType, float boostMultiplier);
    void TriggerBoostTextAnimation() {}
    void CreateCurrencyAddEffect(double value, CurrencyType currencyType);

    // The caption builders are static and read no screen state, so they can be called without a
    // screen.
    static std::string BoostCaption(GameLogic::BoostType boostType, float boostMultiplier);
    /// "+12" for 12.9: rounded down in single precision.
    static std::string CurrencyAddCaption(double value);
    static std::string MultiplierCaption(int amount);

private:
    void ShowRandomCongrats(const std::vector<std::string>& lines);
};

}  // namespace dashvale
