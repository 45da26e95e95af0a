/*
 * Works out what the menu shows at each opening from the save's level counters, then hands taps on
 * to the game logic, the options screen or the shop entries. `PastHintLevel` and `Advanced` are
 * the two tests behind the hint and the upgrade area. Anything that must happen after a delay is
 * started on `GameLogic`, because this screen's own routines end when it is switched off. Most of
 * the partner objects are looked up at each use and skipped when absent.
 */
#include "ui/MainMenu.h"

#include <algorithm>
#include <utility>

#include "config/GameConfigSource.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/math/Random.h"
#include "korvel/ui/Button.h"
#include "save/Var.h"
#include "shop/MainMenuShopEntries.h"
#include "ui/GameUI.h"
#include "ui/HudUI.h"
#include "ui/OptionsScreen.h"
#include "ui/RateUsScreen.h"

namespace dashvale {

// The threshold level itself counts: with a setting of 5, level 4 still gets the hint and level 5
// does not.
bool MainMenu::PastHintLevel() {
    return Var::gameSaveData.levelPack.overallLevel >= GameConfigSource::Current().advancedMainMenuAfterLvl;
}

bool MainMenu::Advanced() { return PastHintLevel() && !Var::gameSaveData.transitionLevelActive; }

// The base call comes first because it switches the object on. It returns early for a menu that is
// already open, but the rest here still runs, so a repeated call brings the contents up to date.
void MainMenu::Open(bool useAnimation, bool setPreviousMenu) {
    MenuScreen::Open(useAnimation, setPreviousMenu);
    const Var::GameSaveData& save = Var::gameSaveData;
    const bool practiceWon = save.levelPack.tutorialLevel > 0;
    if (GameUI* gameUI = The::gameUI.Get()) {
        // Nothing to spend before the practice race is won, and nothing is paid on a bonus level.
        if (!practiceWon || save.transitionLevelActive) {
            gameUI->HideCurrency(false);
        } else {
            gameUI->UnhideCurrency(true);
        }
        if (gameUI->hud) {
            gameUI->hud->HideProgressBar();
            gameUI->hud->HidePlaceText();
        }
    }
    if (korvel::Button* settings = settingsButton.Get()) settings->gameObject()->SetActive(practiceWon);
    // The shop button and the skin offer; a skin on offer takes the place of an upgrade advertisement.
    auto* shopEntries = GetComponent<MainMenuShopEntries>();
    // Without shop entries no skin is on offer, so the upgrade buttons may offer advertisements.
    const bool skinOffered = shopEntries && shopEntries->Refresh();
    SetupUpgradeButtons(!skinOffered);
    if (korvel::GameObject* content = advancedContent.Get()) content->SetActive(Advanced());
    // The hint goes by the level alone: a bonus level comes long after the player learned to steer.
    if (PastHintLevel()) {
        HideTutorial();
    } else {
        ShowTutorial();
    }
    // Last, because it may close the menu that was just set up.
    if (Var::ShouldShowRateUs()) ShowRateUs();
}

// The hint is told to hide before the base close, which may switch the menu off at once. Past the
// hint level `Open` has already hidden it.
void MainMenu::Close(bool useAnimation) {
    if (!PastHintLevel()) HideTutorial();
    MenuScreen::Close(useAnimation);
}

// Each button gets a random key and the list is sorted by it: keys 0.7, 0.2, 0.5 for A, B, C give
// the order B, C, A.
void MainMenu::SetupUpgradeButtons(bool offerAdvertisements) {
    // A fresh random order each time, so no button is favoured by coming first for the advertisement offer.
    std::vector<std::pair<float, UpgradeButton*>> order;
    for (const korvel::Ref<UpgradeButton>& ref : upgradeButtons) {
        const float key = korvel::Random::value();  // drawn for a missing button too, so the others keep theirs
        if (UpgradeButton* button = ref.Get()) order.emplace_back(key, button);
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Rebuilt from the sorted pairs, so the new order stays in the member and missing buttons drop
    // out of it.
    upgradeButtons.clear();
    for (const auto& [key, button] : order) upgradeButtons.emplace_back(button);
    if (offerAdvertisements) {
        // Every button settles its advertisement offer before the first one is set up.
        for (const auto& [key, button] : order) button->CheckIsAdButton();
    }
    for (const auto& [key, button] : order) button->Setup();
}

void MainMenu::RefreshUpgradeButtons() {
    for (const korvel::Ref<UpgradeButton>& ref : upgradeButtons) {
        if (UpgradeButton* button = ref.Get()) button->Refresh();
    }
}

void MainMenu::StartGameButton() {
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
    if (GameLogic* gameLogic = The::gameLogic.Get()) gameLogic->StartGame();
}

void MainMenu::SettingsButton() {
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
    // The `MenuScreen::` prefix is needed: this class's own `Open` hides the static overloads, and
    // without it the pointer would convert to bool and open this menu again.
    MenuScreen::Open(MenuScreen::FindMenuScreen<OptionsScreen>(), true);
}

void MainMenu::ShopButton() {
    if (auto* shopEntries = GetComponent<MainMenuShopEntries>()) shopEntries->ShopButton();
}

void MainMenu::ShowTutorial() {
    korvel::GameObject* hint = tutorialHint.Get();
    if (!hint) return;
    hint->SetActive(true);
    if (korvel::UiAnimator* hintAnimator = tutorialAnimator.Get()) hintAnimator->SetTrigger(SHOW_TRIGGER);
}

// A hint that is missing or already off is left alone, so calling this repeatedly starts no
// further routine.
void MainMenu::HideTutorial() {
    korvel::GameObject* hint = tutorialHint.Get();
    if (!hint || !hint->activeSelf()) return;
    if (korvel::UiAnimator* hintAnimator = tutorialAnimator.Get()) hintAnimator->SetTrigger(HIDE_TRIGGER);
    // The hint runs its own routine: the menu may be closing, and a closed screen's routines stop.
    if (auto* logic = The::gameLogic.Get()) {
        // The wait leaves the "Hide" animation time to play before the object goes off; with no
        // game logic to run it, the hint vanishes at once.
        logic->StartCoroutine(DeactivateHintAfter(HINT_HIDE_SECONDS));
    } else {
        hint->SetActive(false);
    }
}

korvel::Routine MainMenu::DeactivateHintAfter(float seconds) {
    const korvel::Ref<korvel::GameObject> hint = tutorialHint;
    co_await korvel::WaitForSeconds{seconds};
    // Shown again meanwhile: its "Show" is newer than this hide.
    const korvel::UiAnimator* hintAnimator = tutorialAnimator.Get();
    if (hintAnimator && hintAnimator->GetTrigger(SHOW_TRIGGER)) co_return;
    if (korvel::GameObject* still = hint.Get()) still->SetActive(false);
}

// Without the UI or the game logic the timer cannot run and the hint simply stays up. The callback
// holds a `Ref`, so it does nothing if the menu is gone by then.
void MainMenu::ShowTutorial(float hideAfter) {
    ShowTutorial();
    GameUI* gameUI = The::gameUI.Get();
    GameLogic* logic = The::gameLogic.Get();
    if (!gameUI || !logic) return;
    const korvel::Ref<MainMenu> menu(this);
    logic->StartCoroutine(gameUI->CallbackAfterTime(hideAfter, [menu] {
        if (MainMenu* still = menu.Get()) still->HideTutorial();
    }));
}

void MainMenu::HideTutorial(float showAfter) {
    HideTutorial();
    GameUI* gameUI = The::gameUI.Get();
    GameLogic* logic = The::gameLogic.Get();
    if (!gameUI || !logic) return;
    const korvel::Ref<MainMenu> menu(this);
    logic->StartCoroutine(gameUI->CallbackAfterTime(showAfter, [menu] {
        if (MainMenu* still = menu.Get()) still->ShowTutorial();
    }));
}

// Both partners are found before anything closes, so the menu stays open if either is missing.
// `Close(false)` switches this object off immediately, which is why the game logic runs the
// routine. That routine still waits the current menu's close time, 0.24 s by default, though the
// menu is already closed.
void MainMenu::ShowRateUs() {
    RateUsScreen* rateUs = MenuScreen::FindMenuScreen<RateUsScreen>();
    GameLogic* logic = The::gameLogic.Get();
    if (!rateUs || !logic) return;
    Close(false);
    logic->StartCoroutine(rateUs->OpenAfterClosedPrevious(true, true));
}

void MainMenu::ToggleButtons(bool toggle) {
    if (korvel::Button* settings = settingsButton.Get()) settings->interactable = toggle;
}

void MainMenu::VisitReferences(korvel::ReferenceVisitor& visit) {
    MenuScreen::VisitReferences(visit);
    visit(startButton);
    visit(settingsButton);
    visit(advancedContent);
    visit(tutorialHint);
    visit(tutorialAnimator);
    visit(upgradeButtons);
}

}  // namespace dashvale
