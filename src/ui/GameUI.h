#pragma once

#include <functional>
#include <string>

#include "game/GameLogic.h"
#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Curves.h"
#include "korvel/ui/UiAnimator.h"
#include "ui/CurrencyUI.h"
#include "ui/EnvironmentProgressionHudUI.h"
#include "ui/HudUI.h"
#include "ui/InteractivityBlocker.h"
#include "ui/KeysUI.h"

namespace korvel {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace korvel

namespace dashvale {

class InGameScreen;
class MainMenu;
class MenuScreen;

/// The root of the game's 2D interface: it switches screens when the game state changes, owns the widgets
/// that are always there (HUD, counters, blocker, fade) and offers the menus their small shared services.
class GameUI final : public korvel::Component {
public:
    static inline const int OPEN_GAME = korvel::UiAnimator::StringToHash("OpenGame");
    static inline const int CLOSE_GAME = korvel::UiAnimator::StringToHash("CloseGame");
    static inline const int HIDE_TRIGGER = korvel::UiAnimator::StringToHash("HIDE");
    static constexpr float HIDE_CURRENCY_SECONDS = 0.2f;  ///< s of game time for the counter's hide animation

    korvel::Ref<InteractivityBlocker> interactivityBlocker;
    korvel::Ref<HudUI> hud;
    korvel::Ref<EnvironmentProgressionHudUI> environmentProgressionHud;
    korvel::Ref<korvel::UiAnimator> fadeAnimator;
    korvel::Ref<KeysUI> keys;
    korvel::Ref<CurrencyUI> currency;
    korvel::AnimationCurve coinScaleCurve = korvel::Curves::CreateSmoothCurve(1.0f);  ///< nothing reads it
    korvel::Ref<korvel::CanvasGroup> inGameTutorial;  ///< the steering hint
    korvel::Ref<korvel::Canvas> canvas;
    korvel::Ref<korvel::RectTransform> canvasRect;
    korvel::Ref<MainMenu> mainMenu;
    korvel::Ref<InGameScreen> ingameScreen;
    // Found by object name until their screens are built: "ShopScreen", "ChestGameScreen", "RewardPopUp".
    korvel::Ref<MenuScreen> shopScreen;
    korvel::Ref<MenuScreen> chestGameScreen;
    korvel::Ref<MenuScreen> rewardPopup;

    /// Registers as `The::gameUI` and finds the screens.
    void Awake() override;
    /// Hides the keys, shows the wallet, fades the game in.
    void Start() override;
    void OnDestroy() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    void SetupMenus();
    /// Opens the screen that belongs to the new state.
    void GameStateSwitched(GameLogic::GameState newState);
    void PlayOpenGameFade();
    void PlayCloseGameFade();
    void HideCurrency(bool useAnimation);
    void UnhideCurrency(bool showGems);
    void ShowInteractivityBlocker(const std::string& blockerText, float blockerOpacity);
    /// Hides it again after `closeAfter` seconds of game time.
    void ShowInteractivityBlocker(float closeAfter, const std::string& blockerText, float blockerOpacity);
    void HideInteractivityBlocker();
    /// Waits `seconds` of game time, then calls `callback` if there is one.
    korvel::Routine CallbackAfterTime(float seconds, std::function<void()> callback);
    /// The click sound every button of the menus plays first.
    void ClickFeedback();
    /// The back key.
    void ToggleEscape();
    /// Fades the steering hint out over about 1.5 s of real time.
    void ShowInGameTutorial();

    // No leaderboard service on this platform: these keep the callers' shape and do nothing.
    void ShowLeaderboard();
    bool SocialLogIn(bool openLeaderBoard);
    void OnAddLevelToLeaderboard(int level);
    void OnAddScoreToLeaderboard(int score);

private:
    korvel::Routine HideCurrencyAfterAnimation();
    korvel::Routine HideInteractivityBlockerAfter(float closeAfter);
    korvel::Routine InGameTutorialFade();
    /// Where routines run that must outlive this object's screens: `GameLogic`, else the UI root.
    korvel::Component& RoutineHost();
};

}  // namespace dashvale
