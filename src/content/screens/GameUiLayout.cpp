#include "content/screens/GameUiLayout.h"

#include "content/screens/AccessibilityLayout.h"
#include "content/screens/ScreenLayouts.h"
#include "content/screens/ShopLayouts.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/UiBuilder.h"
#include "ui/GameUI.h"

namespace dashvale {

GameUI* BuildGameUi(korvel::Engine& engine) {
    korvel::Canvas* canvas = korvel::UiBuilder::CreateCanvas(engine, "GameUI");
    // Every screen is laid out on the portrait reference: in a landscape window it keeps its whole height.
    canvas->scaleMode = korvel::Canvas::ScaleMode::Expand;
    korvel::Transform* root = canvas->transform();
    // Bottom to top: the race HUD, the screens, then what must cover them.
    HudUI* hud = screens::BuildHud(root);
    KeysUI* keys = screens::BuildKeysCounter(root);
    EnvironmentProgressionHudUI* progression = screens::BuildEnvironmentProgressionHud(root);
    screens::BuildInGameScreen(root);
    screens::AddMainMenuShopEntries(*screens::BuildMainMenu(root));
    screens::BuildShopScreen(root);
    screens::BuildLevelCompleteScreen(root);
    screens::BuildChestGameScreen(root);
    screens::BuildGameOverScreen(root);
    // Under the counter: the purse's gems fly to it over the pop-up.
    screens::BuildRewardPopUp(root);
    screens::BuildAccessibilityScreen(root);
    CurrencyUI* currency = screens::BuildCurrencyCounter(root);
    korvel::CanvasGroup* steeringHint = screens::BuildSteeringHint(root);
    screens::BuildOptionsScreen(root);
    screens::BuildRateUsScreen(root);
    screens::BuildMissionsScreen(root);
    screens::BuildExitGameScreen(root);
    screens::BuildDebugMenu(root);
    screens::BuildLevelScreenShots(root);
    InteractivityBlocker* blocker = screens::BuildInteractivityBlocker(root);
    korvel::UiAnimator* fade = screens::BuildScreenFade(root);

    // Last, so that its creation finds every screen already in the tree.
    auto* gameUI = canvas->gameObject()->AddComponent<GameUI>();
    gameUI->interactivityBlocker = blocker;
    gameUI->hud = hud;
    gameUI->environmentProgressionHud = progression;
    gameUI->fadeAnimator = fade;
    gameUI->keys = keys;
    gameUI->currency = currency;
    gameUI->inGameTutorial = steeringHint;
    gameUI->canvas = canvas;
    gameUI->canvasRect = canvas->GetComponent<korvel::RectTransform>();
    return gameUI;
}

}  // namespace dashvale
