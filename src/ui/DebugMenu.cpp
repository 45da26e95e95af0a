/*
 * Carries out the testers' shortcuts by calling the game's own systems: the save record,
 * `GameLogic`, the scene manager, the console and the player. `Enable` and `Toggle` set the
 * panel's active flag, and showing it passes through `IsAvailable`. Shortcuts that change the save
 * or the level do so first and then reload the scene. Those that need an object which may be
 * absent test for it before using it.
 */
#include "ui/DebugMenu.h"

#include "catalogue/ResourceManager.h"
#include "config/GameConfigSource.h"
#include "devtools/DeveloperConsole.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/core/SceneManager.h"
#include "korvel/math/Random.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/Text.h"
#include "platform/OsServices.h"
#include "racers/Player.h"
#include "save/Var.h"
#include "ui/GameUI.h"
#include "ui/MainMenu.h"
#include "vehicles/PawnSkin.h"

namespace dashvale {

bool DebugMenu::IsAvailable(bool developmentBuild, const NorvanGameConfig& config) {
    // A development build passes whatever the record holds; otherwise `enableDebugMenu` must be
    // non-zero.
    return developmentBuild || config.enableDebugMenu != 0;
}

bool DebugMenu::IsAvailable() { return IsAvailable(OsServices::IsDevelopmentBuild(), GameConfigSource::Current()); }

// Left empty on purpose, so that the base class's opening steps don't run for this panel.
void DebugMenu::Open(bool, bool) {}

void DebugMenu::Enable() {
    if (!IsAvailable()) return;
    gameObject()->SetActive(true);
    // Shown without the screen machinery: no open animation will fade it in.
    if (canvasGroup) {
        canvasGroup->alpha = 1.0f;
        canvasGroup->interactable = true;
    }
}

void DebugMenu::Toggle() {
    // Hiding needs no permission, while showing goes through `Enable` and its check.
    if (IsShown()) {
        gameObject()->SetActive(false);
    } else {
        Enable();
    }
}

bool DebugMenu::IsShown() const { return gameObject()->activeSelf(); }

void DebugMenu::Restart() {
    korvel::SceneManager& scenes = engine().scenes();
    scenes.LoadScene(scenes.activeScene());
}

void DebugMenu::ResetSaveData() {
    // The reset has to come before the reload, so that the new scene starts from the cleared
    // record.
    Var::gameSaveData.Reset();
    Restart();
}

void DebugMenu::SkipLevel() {
    Var::AdvanceLevel();
    Restart();
}

void DebugMenu::AddCoins() {
    if (GameLogic* gameLogic = The::gameLogic.Get()) gameLogic->AddCurrency(CurrencyType::Coins, ADDED_CURRENCY);
    // The upgrades that were out of reach may be affordable now: their look says so at once.
    if (MainMenu* menu = MenuScreen::FindMenuScreen<MainMenu>(); menu && menu->open) menu->RefreshUpgradeButtons();
}

void DebugMenu::AddGems() {
    if (GameLogic* gameLogic = The::gameLogic.Get()) gameLogic->AddCurrency(CurrencyType::Gems, ADDED_CURRENCY);
}

void DebugMenu::AddKeys() {
    // Sets the count instead of adding to it, so repeated presses leave it at 3. The record is
    // changed directly, hence the redraw that follows.
    Var::gameSaveData.keyCount = KEY_COUNT;
    if (GameUI* gameUI = The::gameUI.Get(); gameUI && gameUI->keys) gameUI->keys->RefreshKeys();
}

void DebugMenu::ToggleFPS() {
    devtools::DeveloperConsole* console = devtools::DeveloperConsole::Of(engine());
    if (!console) {
        korvel::Log::Warning("No developer console in this run to show the frame rate");
        return;
    }
    console->ShowFrameRate(!console->frameRateShown());
}

void DebugMenu::SwitchPlayerVehicle() {
    const ResourceManager* resources = The::resources.Get();
    Player* player = The::player.Get();
    if (!resources || resources->allSkins.empty() || !player) {
        korvel::Log::Warning("No player or no vehicles to switch to");
        return;
    }
    // The upper bound is left out of the draw: five skins give 0 to 4. This needs a list that
    // isn't empty, as checked above. The current vehicle can be drawn again.
    const int pick = korvel::Random::Range(0, static_cast<int>(resources->allSkins.size()));
    const PawnSkin* skin = resources->allSkins[static_cast<std::size_t>(pick)].get();
    if (!skin) return;
    player->SetSkin(skin);
    if (vehicleTypeText) vehicleTypeText->text = skin->gameObject()->name;
}

void DebugMenu::VisitReferences(korvel::ReferenceVisitor& visit) {
    MenuScreen::VisitReferences(visit);
    visit(vehicleTypeText);
}

}  // namespace dashvale
