#pragma once

namespace korvel {
class CanvasGroup;
class Transform;
class UiAnimator;
}  // namespace korvel

namespace dashvale {

class ChestGameScreen;
class CurrencyUI;
class EnvironmentProgressionHudUI;
class ExitGameScreen;
class GameOverScreen;
class HudUI;
class InGameScreen;
class InteractivityBlocker;
class KeysUI;
class LevelCompleteScreen;
class MainMenu;

/// The layouts of the game's screens and widgets, each built under `root` (the UI root's full rectangle)
/// and wired to its component. Later siblings draw on top, so `BuildGameUi` calls them bottom to top.
namespace screens {

HudUI* BuildHud(korvel::Transform* root);
KeysUI* BuildKeysCounter(korvel::Transform* root);
EnvironmentProgressionHudUI* BuildEnvironmentProgressionHud(korvel::Transform* root);
InGameScreen* BuildInGameScreen(korvel::Transform* root);
MainMenu* BuildMainMenu(korvel::Transform* root);
LevelCompleteScreen* BuildLevelCompleteScreen(korvel::Transform* root);
ChestGameScreen* BuildChestGameScreen(korvel::Transform* root);
GameOverScreen* BuildGameOverScreen(korvel::Transform* root);
ExitGameScreen* BuildExitGameScreen(korvel::Transform* root);
CurrencyUI* BuildCurrencyCounter(korvel::Transform* root);
/// The "drag to steer" hint of a race's first seconds.
korvel::CanvasGroup* BuildSteeringHint(korvel::Transform* root);
InteractivityBlocker* BuildInteractivityBlocker(korvel::Transform* root);
/// The full-screen fade with its "OpenGame" and "CloseGame" clips.
korvel::UiAnimator* BuildScreenFade(korvel::Transform* root);

}  // namespace screens
}  // namespace dashvale
