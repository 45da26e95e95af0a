#include "ui/MainMenu.h"

#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Text.h"
#include "save/Var.h"
#include "shop/MainMenuShopEntries.h"
#include "ui/GameUI.h"
#include "ui/HudUI.h"

namespace dashvale {

void MainMenu::Open(bool useAnimation, bool setPreviousMenu) {
    MenuScreen::Open(useAnimation, setPreviousMenu);
    if (levelText) levelText->text = "LEVEL " + HudUI::LevelCaption(Var::gameSaveData.levelPack.overallLevel);
    if (GameUI* gameUI = The::gameUI.Get()) {
        if (gameUI->hud) {
            gameUI->hud->HideProgressBar();
            gameUI->hud->HidePlaceText();
        }
        gameUI->UnhideCurrency(true);
    }
    if (auto* shopEntries = GetComponent<MainMenuShopEntries>()) shopEntries->Refresh();
}

void MainMenu::Close(bool useAnimation) { MenuScreen::Close(useAnimation); }

void MainMenu::StartGame() {
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
    if (GameLogic* gameLogic = The::gameLogic.Get()) gameLogic->StartGame();
}

void MainMenu::VisitReferences(korvel::ReferenceVisitor& visit) {
    MenuScreen::VisitReferences(visit);
    visit(startButton);
    visit(levelText);
}

}  // namespace dashvale
