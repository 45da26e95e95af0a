/*
 * Ties the screens and shared widgets to the game's state. `Awake` registers this object and looks
 * up the screens, and `GameStateSwitched` then opens the one that fits each state it handles. The
 * other methods are small services around widgets that may be unset, so they test a reference
 * before using it. Timed work runs as coroutines, some of them on the component `RoutineHost`
 * picks.
 */
#include "ui/GameUI.h"

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/ui/CanvasGroup.h"
#include "save/Var.h"
#include "services/Audio.h"
#include "ui/GameOverScreen.h"
#include "ui/InGameScreen.h"
#include "ui/LevelCompleteScreen.h"
#include "ui/MainMenu.h"
#include "ui/MenuScreen.h"

namespace dashvale {

void GameUI::Awake() {
    The::gameUI = this;
    // Set before `SetupMenus`, so the host is already in place when the screens are set up.
    MenuScreen::routineHost = this;
    SetupMenus();
}

void GameUI::Start() {
    if (keys) keys->Hide(false);
    if (currency) currency->Refresh();
    PlayOpenGameFade();
    // The canvas draws as a screen overlay; the game camera is found again by whoever projects onto it.
}

void GameUI::OnDestroy() {
    // Clears the global only if it still points here; when scenes change, a newer `GameUI` may
    // have registered already, and it must stay.
    if (The::gameUI == this) The::gameUI = nullptr;
}

void GameUI::SetupMenus() {
    MenuScreen::SetupMenuScreens(transform());
    mainMenu = MenuScreen::GetMenuScreen<MainMenu>();
    ingameScreen = MenuScreen::GetMenuScreen<InGameScreen>();
    shopScreen = MenuScreen::GetByName("ShopScreen");
    chestGameScreen = MenuScreen::GetByName("ChestGameScreen");
    rewardPopup = MenuScreen::GetByName("RewardPopUp");
}

void GameUI::GameStateSwitched(GameLogic::GameState newState) {
    using GameState = GameLogic::GameState;
    switch (newState) {
        case GameState::MainMenu: MenuScreen::Open(mainMenu.Get(), true); break;
        case GameState::Gameplay:
            MenuScreen::Open(ingameScreen.Get(), true);
            ShowInGameTutorial();
            break;
        case GameState::GameOver: MenuScreen::Open(MenuScreen::FindMenuScreen<GameOverScreen>(), true); break;
        case GameState::LevelComplete:
            MenuScreen::Open(MenuScreen::FindMenuScreen<LevelCompleteScreen>(), true);
            break;
        case GameState::Shop: MenuScreen::Open(shopScreen.Get(), true); break;
        // The remaining states have no screen of their own and leave the current one as it is.
        default: break;
    }
}

void GameUI::PlayOpenGameFade() {
    if (fadeAnimator) fadeAnimator->SetTrigger(OPEN_GAME);
}

void GameUI::PlayCloseGameFade() {
    if (fadeAnimator) fadeAnimator->SetTrigger(CLOSE_GAME);
}

void GameUI::HideCurrency(bool useAnimation) {
    CurrencyUI* counter = currency.Get();
    if (!counter) return;
    // An inactive counter has no visible animation to wait for, so it is switched off directly.
    if (useAnimation && counter->gameObject()->activeInHierarchy()) {
        if (counter->animator) counter->animator->SetTrigger(HIDE_TRIGGER);
        StartCoroutine(HideCurrencyAfterAnimation());
    } else {
        counter->gameObject()->SetActive(false);
    }
}

korvel::Routine GameUI::HideCurrencyAfterAnimation() {
    co_await korvel::WaitForSeconds{HIDE_CURRENCY_SECONDS};
    // Looked up again after the wait, because the counter may have been destroyed in the meantime.
    if (CurrencyUI* counter = currency.Get()) counter->gameObject()->SetActive(false);
}

void GameUI::UnhideCurrency(bool showGems) {
    CurrencyUI* counter = currency.Get();
    if (!counter) return;
    counter->gameObject()->SetActive(true);
    // The hide clip holds its faded pose; coming back is immediate.
    if (counter->animator) counter->animator->ResetPose();
    if (showGems) {
        counter->ShowGems();
    } else {
        counter->HideGems();
    }
}

void GameUI::ShowInteractivityBlocker(const std::string& blockerText, float blockerOpacity) {
    if (interactivityBlocker) interactivityBlocker->Show(blockerText, blockerOpacity);
}

void GameUI::ShowInteractivityBlocker(float closeAfter, const std::string& blockerText, float blockerOpacity) {
    ShowInteractivityBlocker(blockerText, blockerOpacity);
    // The blocker is hidden by a routine on the shared host, which may outlive this object; that
    // is why the routine tests `self` before it touches a member.
    RoutineHost().StartCoroutine(HideInteractivityBlockerAfter(closeAfter));
}

korvel::Routine GameUI::HideInteractivityBlockerAfter(float closeAfter) {
    const korvel::Ref<GameUI> self(this);
    co_await korvel::WaitForSeconds{closeAfter};
    if (self) HideInteractivityBlocker();
}

void GameUI::HideInteractivityBlocker() {
    if (interactivityBlocker) interactivityBlocker->Hide();
}

// `callback` is taken by value, so the function and what it captured stay in the coroutine's frame
// during the wait.
korvel::Routine GameUI::CallbackAfterTime(float seconds, std::function<void()> callback) {
    co_await korvel::WaitForSeconds{seconds};
    if (callback) callback();
}

void GameUI::ClickFeedback() {
    if (const ResourceManager* resources = The::resources.Get()) Audio::PlayClip(resources->sounds.click, 1.0f, 1.0f);
}

void GameUI::ShowInGameTutorial() {
    if (!inGameTutorial) return;
    inGameTutorial->gameObject()->SetActive(true);
    RoutineHost().StartCoroutine(InGameTutorialFade());
}

korvel::Routine GameUI::InGameTutorialFade() {
    // One fixed step of alpha per 1.5 steps of real time: about 1.5 s whatever the step length.
    const korvel::Ref<korvel::CanvasGroup> hint = inGameTutorial;
    float t = 1.0f;
    while (t > 0.0f) {
        if (!hint) co_return;
        hint->alpha = t;
        // With a fixed step of 0.02, for example, this takes about 50 rounds of 0.03 s, or 1.5 s.
        // The wait is in real time, so a time scale of zero doesn't hold the fade up.
        t -= korvel::Time::fixedDeltaTime;
        co_await korvel::WaitForSecondsRealtime{korvel::Time::fixedDeltaTime * 1.5f};
    }
    if (hint) hint->gameObject()->SetActive(false);
}

// `GameLogic` is chosen only while it is active and enabled; otherwise the routine starts on this
// object.
korvel::Component& GameUI::RoutineHost() {
    GameLogic* gameLogic = The::gameLogic.Get();
    if (gameLogic && gameLogic->isActiveAndEnabled()) return *gameLogic;
    return *this;
}

void GameUI::ShowLeaderboard() {
    if (!Var::loggedIn) SocialLogIn(true);
}

bool GameUI::SocialLogIn(bool) {
    korvel::Log::Info("LEADERBOARD: starting to log in");
    return Var::loggedIn;
}

void GameUI::OnAddLevelToLeaderboard(int) {}

void GameUI::OnAddScoreToLeaderboard(int) {}

// Visits every `Ref` member of the class after the base's own; one added to the header needs its
// line here too.
void GameUI::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(interactivityBlocker);
    visit(hud);
    visit(environmentProgressionHud);
    visit(fadeAnimator);
    visit(keys);
    visit(currency);
    visit(inGameTutorial);
    visit(canvas);
    visit(canvasRect);
    visit(mainMenu);
    visit(ingameScreen);
    visit(shopScreen);
    visit(chestGameScreen);
    visit(rewardPopup);
}

}  // namespace dashvale
