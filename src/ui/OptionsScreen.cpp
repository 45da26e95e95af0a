/*
 * Reacts to the buttons of the settings screen by passing each press to the main menu, the SDK,
 * the debug menu or the developer console. These are looked up at every press, and a missing one
 * is tolerated.
 */
#include "ui/OptionsScreen.h"

#include "devtools/DeveloperConsole.h"
#include "game/The.h"
#include "korvel/core/Log.h"
#include "platform/NorvanSdk.h"
#include "ui/DebugMenu.h"
#include "ui/GameUI.h"
#include "ui/MainMenu.h"

namespace dashvale {
namespace {

void ClickFeedback() {
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
}

}  // namespace

void OptionsScreen::Open(bool useAnimation, bool setPreviousMenu) {
    MenuScreen::Open(useAnimation, setPreviousMenu);
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->HideCurrency(false);
}

void OptionsScreen::BackButton() {
    ClickFeedback();
    GameUI* gameUI = The::gameUI.Get();
    // The qualifier is needed: the Open declared in this class hides the base's overloads.
    if (gameUI && gameUI->mainMenu) MenuScreen::Open(gameUI->mainMenu.Get(), true);
}

void OptionsScreen::WithdrawConsentButton() {
    ClickFeedback();
    NorvanSdk* sdk = NorvanSdk::Instance();
    // Returns before the notice, so the player is not told of a withdrawal that did not happen.
    if (!sdk) {
        korvel::Log::Error("No SDK to withdraw the privacy consent from");
        return;
    }
    sdk->DeclineConsent();
    korvel::Log::Info("Privacy consent withdrawn");
    if (GameUI* gameUI = The::gameUI.Get()) {
        gameUI->ShowInteractivityBlocker(CONSENT_NOTICE_SECONDS, "Consent withdrawn\n已撤回同意", 0.6f);
    }
}

void OptionsScreen::DebugButton() {
    // Tested before the feedback, so the button stays silent where there is no debug menu.
    if (!DebugMenu::IsAvailable()) return;
    ClickFeedback();
    if (DebugMenu* debugMenu = MenuScreen::FindMenuScreen<DebugMenu>()) debugMenu->Toggle();
}

void OptionsScreen::SecretButton() {
    // No sound and no look: for a player the spot is part of the background.
    if (devtools::DeveloperConsole* console = devtools::DeveloperConsole::Of(engine())) console->secretMenu().Click();
}

}  // namespace dashvale
