#pragma once

#include <string>
#include <string_view>

#include "catalogue/ResourceManager.h"
#include "config/ScopedGameConfig.h"
#include "content/screens/UiCatalogue.h"
#include "content/sound/SoundSetup.h"
#include "korvel/audio/AudioSystem.h"
#include "ui/CurrencyUI.h"
#include "ui/GameUiFixture.h"
#include "ui/MainMenu.h"
#include "ui/UpgradeButton.h"

namespace dashvale::testing {

/// The game's interface with the catalogue the menus read (sounds, sprites, flying icons), as the game scene
/// has it, on a save far enough on for the main menu to show the upgrades. Sounds played are counted from
/// the debug log. No upgrade is offered for an advertisement unless a test raises the chances.
class MenuCatalogueTest : public GameUiTest {
protected:
    MenuCatalogueTest() {
        tuning.config.adUpgradeHaveCoins = 0.0f;
        tuning.config.adUpgradeNoCoins = 0.0f;
    }

    void BuildCatalogue() override {
        korvel::Log::SetMinimumLevel(korvel::LogLevel::Debug);
        UpgradeButton::upgradeAdShowCount = 0;
        UpgradeButton::currentAdButtonUpgradeType = UpgradeType::Speed;
        CurrencyUI::soundCooldown = 0.0f;
        Var::gameSaveData.levelPack.overallLevel = 3;
        Var::gameSaveData.showedRateUs = true;  // so that the main menu stays open at level 3
        korvel::GameObject* managers = engine.CreateGameObject("Managers");
        resources = managers->AddComponent<ResourceManager>();
        sound::SetUpSound(*managers, *resources);
        screens::FillUiCatalogue(engine, *resources);
    }
    void TearDown() override {
        GameUiTest::TearDown();
        korvel::Log::SetMinimumLevel(korvel::LogLevel::Info);
        UpgradeButton::upgradeAdShowCount = 0;
        CurrencyUI::soundCooldown = 0.0f;
    }

    MainMenu& menu() { return *gameUI->mainMenu; }
    UpgradeButton& Upgrade(UpgradeType type) {
        for (const korvel::Ref<UpgradeButton>& button : menu().upgradeButtons) {
            if (button && button->type == type) return *button;
        }
        ADD_FAILURE() << "no upgrade button of type " << static_cast<int>(type);
        return *menu().upgradeButtons.front();
    }
    /// How many times a sound of that catalogue group has started since the log was last cleared.
    int SoundsPlayed(std::string_view group) const {
        const std::string line = "Sound " + std::string(group) + " at";
        int count = 0;
        for (const auto& entry : log.entries()) count += entry.message.starts_with(line) ? 1 : 0;
        return count;
    }
    void SetCoins(double coins) {
        Var::gameSaveData.currency = {Var::Currency(CurrencyType::Coins, coins)};
        menu().RefreshUpgradeButtons();
    }

    ScopedGameConfig tuning;
    korvel::AudioSystem audio{engine, korvel::AudioOptions{korvel::AudioOutput::None, {}}};
    ResourceManager* resources = nullptr;
};

}  // namespace dashvale::testing
