/*
 * Decides which shop entries the main menu shows and opens the shop from its button. `Refresh`
 * reads the saved progress and sets the visibility of both entries, hiding them during a bonus
 * level. `ShopButton` gives click feedback, requests an interstitial and then switches the game
 * state.
 */
#include "shop/MainMenuShopEntries.h"

#include "config/GameConfigSource.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/ui/Button.h"
#include "save/Var.h"
#include "shop/ShopAdvertising.h"
#include "shop/SkinAttentionButton.h"
#include "ui/GameUI.h"

namespace dashvale {

bool MainMenuShopEntries::Refresh() {
    const Var::GameSaveData& save = Var::gameSaveData;
    const bool bonusLevel = save.transitionLevelActive;
    if (korvel::Button* button = shopButton.Get()) {
        button->gameObject()->SetActive(save.levelPack.tutorialLevel > 0 && !bonusLevel);
    }
    SkinAttentionButton* offer = skinAttentionButton.Get();
    if (!offer) return false;
    // `Setup` runs before the level checks, since its answer is also the return value.
    const bool offered = offer->Setup();
    // The limit itself counts: with a setting of 5, overall level 5 passes and 4 does not.
    const bool farEnough = save.levelPack.overallLevel >= GameConfigSource::Current().advancedMainMenuAfterLvl;
    offer->gameObject()->SetActive(offered && farEnough && !bonusLevel);
    return offered;
}

void MainMenuShopEntries::ShopButton() {
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
    ShopAdvertising::ShowInterstitial(AD_SHOP_OPEN);
    if (GameLogic* logic = The::gameLogic.Get()) logic->CurrentGameState(GameLogic::GameState::Shop);
}

void MainMenuShopEntries::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(shopButton);
    visit(skinAttentionButton);
}

}  // namespace dashvale
