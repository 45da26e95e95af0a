#include "ui/LevelCompleteScreen.h"

#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Format.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Text.h"
#include "racers/Player.h"
#include "ui/GameUI.h"
#include "ui/OrdinalSuffix.h"

namespace dashvale {

void LevelCompleteScreen::Open(bool useAnimation, bool setPreviousMenu) {
    MenuScreen::Open(useAnimation, setPreviousMenu);
    const Player* player = The::player.Get();
    const int place = player ? player->racePosition : 1;
    if (placeText) placeText->text = korvel::Format("{0}<size=110>{1}</size>", place, OrdinalSuffix(place));
    if (headlineText) headlineText->text = place == 1 ? "YOU WIN!" : "FINISHED!";
    if (continueButton) continueButton->interactable = true;
}

void LevelCompleteScreen::Continue() {
    // Once: a second tap while the fade runs would queue a second reload.
    if (continueButton) continueButton->interactable = false;
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
    if (GameLogic* gameLogic = The::gameLogic.Get()) gameLogic->RestartScene(RESTART_DELAY);
}

void LevelCompleteScreen::VisitReferences(korvel::ReferenceVisitor& visit) {
    MenuScreen::VisitReferences(visit);
    visit(placeText);
    visit(headlineText);
    visit(continueButton);
}

}  // namespace dashvale
