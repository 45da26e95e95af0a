/*
 * Asks whether to leave, and freezes game time meanwhile. In a race, yes reloads the scene;
 * elsewhere it quits. `prevTimeScale` carries the old time scale from `Open` to whichever of
 * `Close` and `Yes` ends the pause.
 */
#include "ui/ExitGameScreen.h"

#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/SceneManager.h"
#include "korvel/core/Time.h"
#include "korvel/ui/Text.h"
#include "platform/OsServices.h"
#include "ui/GameUI.h"

namespace dashvale {
namespace {

bool InRace() {
    const GameLogic* gameLogic = The::gameLogic.Get();
    return gameLogic && gameLogic->CurrentGameState() == GameLogic::GameState::Gameplay;
}

void ClickFeedback() {
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
}

}  // namespace

void ExitGameScreen::Open(bool useAnimation, bool setPreviousMenu) {
    // A second open would save the paused scale over the one to restore.
    if (open) return;
    MenuScreen::Open(useAnimation, setPreviousMenu);
    const bool inRace = InRace();
    if (exitTitleText) exitTitleText->text = inRace ? "RETURN TO MAIN MENU?" : "EXIT THE GAME?";
    if (quitButtonText) quitButtonText->text = inRace ? "MAIN MENU" : "EXIT GAME";
    prevTimeScale = korvel::Time::timeScale;
    korvel::Time::timeScale = 0.0f;
}

void ExitGameScreen::Close(bool useAnimation) {
    // Read before the base call, which may change `open`. Closing a dialog that isn't open must
    // not overwrite the current time scale with an old one.
    const bool wasOpen = open;
    MenuScreen::Close(useAnimation);
    if (wasOpen) korvel::Time::timeScale = prevTimeScale;
}

void ExitGameScreen::Yes() {
    // This path doesn't go through `Close`, and the time scale is global: left at zero, it would
    // freeze the reloaded scene.
    korvel::Time::timeScale = prevTimeScale;
    ClickFeedback();
    if (!InRace()) {
        OsServices::Quit(engine());
        return;
    }
    korvel::SceneManager& scenes = engine().scenes();
    scenes.LoadScene(scenes.activeScene());
}

void ExitGameScreen::No() {
    ClickFeedback();
    Close(true);
}

void ExitGameScreen::VisitReferences(korvel::ReferenceVisitor& visit) {
    MenuScreen::VisitReferences(visit);
    visit(exitTitleText);
    visit(quitButtonText);
}

}  // namespace dashvale
