#include "game/The.h"
#include "ui/ExitGameScreen.h"
#include "ui/GameUI.h"
#include "ui/LevelCompleteScreen.h"
#include "ui/MenuScreen.h"
#include "world/World.h"

namespace dashvale {
namespace {

bool IsScreenOpen(const MenuScreen* screen) { return screen && screen->open; }

/// The back key may quit only from a race, or from the main menu once a slow motion is over.
bool StateAllowsExitDialog() {
    const GameLogic* gameLogic = The::gameLogic.Get();
    if (!gameLogic) return false;
    switch (gameLogic->CurrentGameState()) {
        case GameLogic::GameState::Gameplay: return true;
        case GameLogic::GameState::MainMenu: {
            const World* world = The::world.Get();
            return !(world && world->slowMotionEnabled);
        }
        default: return false;
    }
}

}  // namespace

void GameUI::ToggleEscape() {
    if (IsScreenOpen(MenuScreen::FindMenuScreen<LevelCompleteScreen>())) return;
    // Looked up by name: these screens come with their own parts of the menus.
    if (MenuScreen* options = MenuScreen::GetByName("OptionsScreen"); IsScreenOpen(options)) {
        options->Back(false);
        return;
    }
    // Reached from the options screen, and left the same way.
    if (MenuScreen* accessibility = MenuScreen::GetByName("AccessibilityScreen"); IsScreenOpen(accessibility)) {
        accessibility->Back(false);
        return;
    }
    if (MenuScreen* shop = shopScreen.Get(); IsScreenOpen(shop)) {
        shop->Back(false);
        return;
    }
    if (!StateAllowsExitDialog()) return;
    ExitGameScreen* exitDialog = MenuScreen::FindMenuScreen<ExitGameScreen>();
    if (!exitDialog) return;
    if (exitDialog->open) {
        exitDialog->Close(true);
    } else {
        exitDialog->Open(true, true);
    }
}

}  // namespace dashvale
