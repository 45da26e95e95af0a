#pragma once

#include <string>

#include "korvel/math/Math.h"
#include "save/UpgradeType.h"

namespace korvel {
class Button;
class CanvasGroup;
class Transform;
class UiAnimator;
}  // namespace korvel

namespace dashvale {

class ChestGameScreen;
class CurrencyUI;
class DebugMenu;
class EnvironmentProgressionHudUI;
class ExitGameScreen;
class GameOverScreen;
class HudUI;
class InGameScreen;
class InteractivityBlocker;
class KeysUI;
class LevelCompleteScreen;
class LevelScreenShots;
class MainMenu;
class MissionsScreen;
class OptionsScreen;
class RateUsScreen;
class UpgradeButton;
class WatchAdButton;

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
OptionsScreen* BuildOptionsScreen(korvel::Transform* root);
RateUsScreen* BuildRateUsScreen(korvel::Transform* root);
MissionsScreen* BuildMissionsScreen(korvel::Transform* root);
/// Shown over the other screens when a tester asks for it; not part of the screen order.
DebugMenu* BuildDebugMenu(korvel::Transform* root);
/// The development tool that photographs levels one after another; idle in play.
LevelScreenShots* BuildLevelScreenShots(korvel::Transform* root);
/// The gear in the main menu's corner; the menu wires it to the options screen.
korvel::Button* AddSettingsButton(korvel::Transform* menu);
CurrencyUI* BuildCurrencyCounter(korvel::Transform* root);
/// One upgrade card, its bottom centre `x` units from the middle of `parent`'s bottom edge.
UpgradeButton* BuildUpgradeButton(korvel::Transform* parent, UpgradeType type, float x);
/// A green button for a rewarded advertisement on `placement`: the advertisement icon and `caption`, or a
/// spinner while no advertisement is ready.
WatchAdButton* BuildWatchAdButton(korvel::Transform* parent, const std::string& name, const std::string& caption,
                                  const std::string& placement, korvel::Vector2 anchor, korvel::Vector2 size,
                                  korvel::Vector2 position = korvel::Vector2(0.0f));
/// The "drag to steer" hint of a race's first seconds.
korvel::CanvasGroup* BuildSteeringHint(korvel::Transform* root);
InteractivityBlocker* BuildInteractivityBlocker(korvel::Transform* root);
/// The full-screen fade with its "OpenGame" and "CloseGame" clips.
korvel::UiAnimator* BuildScreenFade(korvel::Transform* root);

}  // namespace screens
}  // namespace dashvale
