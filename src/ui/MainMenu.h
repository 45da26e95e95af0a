#pragma once

#include <vector>

#include "korvel/core/Ref.h"
#include "korvel/ui/UiAnimator.h"
#include "ui/MenuScreen.h"
#include "ui/UpgradeButton.h"

namespace korvel {
class Button;
class GameObject;
}  // namespace korvel

namespace dashvale {

/// The screen between races, over the live scene: the start button, the settings button, the three upgrade
/// buttons with the upgrade area they sit in, the steering hint for new players, and (through
/// `MainMenuShopEntries` on the same object) the shop button and the skin offer. What shows depends only on the
/// level counters at each opening; the rate-us screen takes over once, when the player has come far enough.
class MainMenu final : public MenuScreen {
public:
    static inline const int SHOW_TRIGGER = korvel::UiAnimator::StringToHash("Show");
    static inline const int HIDE_TRIGGER = korvel::UiAnimator::StringToHash("Hide");
    static constexpr float HINT_HIDE_SECONDS = 0.17f;  ///< s of game time the hint takes to go

    korvel::Ref<korvel::Button> startButton;
    korvel::Ref<korvel::Button> settingsButton;
    /// The upgrade area, shown from the level at which the menu shows everything.
    korvel::Ref<korvel::GameObject> advancedContent;
    /// The steering hint for new players and its animation.
    korvel::Ref<korvel::GameObject> tutorialHint;
    korvel::Ref<korvel::UiAnimator> tutorialAnimator;
    /// Checked for the advertisement offer in a fresh random order at every opening.
    std::vector<korvel::Ref<UpgradeButton>> upgradeButtons;

    void Open(bool useAnimation = true, bool setPreviousMenu = true) override;
    void Close(bool useAnimation = true) override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    /// Button handlers.
    void StartGameButton();
    void SettingsButton();
    void ShopButton();

    /// Every upgrade button shows the current levels, prices and coins.
    void RefreshUpgradeButtons();
    void ShowTutorial();
    void HideTutorial();
    /// Shows the hint and hides it again after `hideAfter` s of game time.
    void ShowTutorial(float hideAfter);
    /// Hides the hint and shows it again after `showAfter` s of game time.
    void HideTutorial(float showAfter);
    /// Closes the menu at once and opens the rate-us screen when the menu's close time is up.
    void ShowRateUs();
    /// Whether the settings button takes taps.
    void ToggleButtons(bool toggle);

private:
    /// Shuffles the buttons, lets them decide on an advertisement offer when `offerAdvertisements`, and
    /// sets them up.
    void SetupUpgradeButtons(bool offerAdvertisements);
    /// The player has reached the level from which the full menu shows, and the hint no more.
    static bool PastHintLevel();
    /// That level, and this is not a bonus level: the upgrades show.
    static bool Advanced();
    korvel::Routine DeactivateHintAfter(float seconds);
};

}  // namespace dashvale
