#include "ui/MainMenu.h"

#include <algorithm>
#include <utility>

#include "config/GameConfigSource.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/math/Random.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Text.h"
#include "save/Var.h"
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
    SetupUpgradeButtons();
    const bool advanced = Var::gameSaveData.levelPack.overallLevel >= GameConfigSource::Current().advancedMainMenuAfterLvl &&
                          !Var::gameSaveData.transitionLevelActive;
    if (korvel::GameObject* content = advancedContent.Get()) content->SetActive(advanced);
    if (korvel::GameObject* hint = tutorialHint.Get()) hint->SetActive(!advanced);
}

void MainMenu::SetupUpgradeButtons() {
    // A fresh random order each time, so no button is favoured by coming first for the advertisement offer.
    std::vector<std::pair<float, UpgradeButton*>> order;
    for (const korvel::Ref<UpgradeButton>& ref : upgradeButtons) {
        const float key = korvel::Random::value();  // drawn for a missing button too, so the others keep theirs
        if (UpgradeButton* button = ref.Get()) order.emplace_back(key, button);
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    upgradeButtons.clear();
    for (const auto& [key, button] : order) upgradeButtons.emplace_back(button);
    for (const auto& [key, button] : order) button->CheckIsAdButton();
    for (const auto& [key, button] : order) button->Setup();
}

void MainMenu::RefreshUpgradeButtons() {
    for (const korvel::Ref<UpgradeButton>& ref : upgradeButtons) {
        if (UpgradeButton* button = ref.Get()) button->Refresh();
    }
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
    visit(advancedContent);
    visit(tutorialHint);
    visit(upgradeButtons);
}

}  // namespace dashvale
