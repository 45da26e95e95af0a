/*
 * Checks when the debug menu is available, what its shortcuts do to the save and the main menu,
 * and which content a watch-ad button shows. The two scene tests open the menu with Toggle, call
 * its actions directly and let frames run before they read the result. The other two need no
 * scene: one calls a static rule, the other builds a small engine for each case.
 */
#include <gtest/gtest.h>

#include "catalogue/ResourceManager.h"
#include "config/NorvanGameConfig.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/ui/Image.h"
#include "ui/DebugMenu.h"
#include "ui/DeviceContentController.h"
#include "ui/MainMenu.h"
#include "ui/MenuSceneFixture.h"
#include "ui/UpgradeButton.h"

namespace dashvale::testing {
namespace {

// Either condition is enough, and the switch counts as on for values other than 1 too, as the row
// with 2 shows.
TEST(DebugMenuAvailability, OnlyDevelopmentBuildsOrTheTuningsSwitchHaveIt) {
    const struct {
        bool developmentBuild;
        int enableDebugMenu;
        bool available;
    } cases[] = {{false, 0, false}, {false, 1, true}, {true, 0, true}, {true, 1, true}, {false, 2, true}};
    for (const auto& c : cases) {
        NorvanGameConfig config;
        config.enableDebugMenu = c.enableDebugMenu;
        EXPECT_EQ(DebugMenu::IsAvailable(c.developmentBuild, config), c.available)
            << c.developmentBuild << " " << c.enableDebugMenu;
    }
}

// Each case starts from a freshly written and loaded save, so the expected amounts are totals and
// not differences. That save stands at overall level 1, which SkipLevel raises to 2.
TEST_F(MenuSceneTest, TheDebugMenusShortcutsChangeTheSave) {
    const struct {
        // A member pointer lets one loop body call each shortcut on the menu that it looks up
        // after the scene has loaded.
        void (DebugMenu::*action)();
        double coins, gems;
        int keys;
        int overallLevel;
    } cases[] = {
        {&DebugMenu::AddCoins, 1000.0, 0.0, 0, 1},
        {&DebugMenu::AddGems, 0.0, 1000.0, 0, 1},
        {&DebugMenu::AddKeys, 0.0, 0.0, 3, 1},
        // A win's progress, and the tutorial's coins with it while tutorial levels remain.
        {&DebugMenu::SkipLevel, static_cast<double>(tuning.config.tutorialCoins), 0.0, 0, 2},
    };
    for (const auto& c : cases) {
        // The save has to be in memory before the scene loads, since the scene sets itself up from
        // it.
        WriteFile(GameFile(), kPastPractice);
        Var::gameSaveData.Load();
        engine.scenes().LoadScene(kGameScene);
        RunSeconds(0.3);
        DebugMenu& menu = Screen<DebugMenu>();
        menu.Toggle();
        ASSERT_TRUE(menu.IsShown());
        ((menu).*(c.action))();
        RunSeconds(0.3);
        EXPECT_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Coins), c.coins);
        EXPECT_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Gems), c.gems);
        EXPECT_EQ(Var::gameSaveData.keyCount, c.keys);
        EXPECT_EQ(Var::gameSaveData.levelPack.overallLevel, c.overallLevel);
    }
    // The loop has loaded scenes already, so the restart is measured against the count so far.
    const int loads = engine.scenes().loadCount();
    Screen<DebugMenu>().Restart();
    RunSeconds(0.1);
    EXPECT_EQ(engine.scenes().loadCount(), loads + 1);
}

TEST_F(MenuSceneTest, CoinsAddedOverTheMainMenuLightUpTheUpgradesTheyNowPayFor) {
    // No upgrade on offer for an advertisement: that one has its own look whatever the coins.
    tuning.config.adUpgradeHaveCoins = 0.0f;
    tuning.config.adUpgradeNoCoins = 0.0f;
    UpgradeButton::upgradeAdShowCount = 0;  // nor one kept on from an earlier opening
    StartGame(R"({"saveVersion": "0.3", "levelPack": {"overallLevel": 3, "tutorialLevel": 3, "allTutorialsFinished": true},
                  "freshInstall": false, "showedRateUs": true})");
    MainMenu& menu = Screen<MainMenu>();
    ASSERT_TRUE(menu.open);
    ASSERT_EQ(menu.upgradeButtons.size(), 3u);
    const ResourceManager::Sprites& sprites = The::resources->sprites;
    for (const korvel::Ref<UpgradeButton>& button : menu.upgradeButtons) {
        // Asserted, because a button that was lit from the start would make the check after
        // AddCoins prove nothing.
        ASSERT_EQ(button->backgroundImage->sprite, sprites.inactiveUpgradeButton) << "no coins yet";
    }
    Screen<DebugMenu>().Toggle();
    // The 1000 coins this gives must cover the price of all three upgrades, as each button is
    // expected to light up.
    Screen<DebugMenu>().AddCoins();
    RunSeconds(0.1);
    for (const korvel::Ref<UpgradeButton>& button : menu.upgradeButtons) {
        EXPECT_EQ(button->backgroundImage->sprite, sprites.activeUpgradeButton) << UpgradeButton::Title(button->type);
    }
    // A static that outlives this test, so it is put back to zero for the tests that run
    // afterwards.
    UpgradeButton::upgradeAdShowCount = 0;
}

// Words win when both are assigned, and with neither nothing is shown.
TEST(DeviceContentController, ShowsTheWordsWhenThereAreSomeElseTheIcon) {
    const struct {
        bool text, icon;
        bool textShown, iconShown;
    } cases[] = {{true, true, true, false}, {true, false, true, false}, {false, true, false, true}, {false, false, false, false}};
    for (const auto& c : cases) {
        korvel::Engine engine;
        korvel::GameObject* button = engine.CreateGameObject("WatchAd");
        korvel::GameObject* words = engine.CreateGameObject("Words", button->transform());
        korvel::GameObject* icon = engine.CreateGameObject("Icon", button->transform());
        // Starts in the opposite state to the one that words call for, hidden words and a visible
        // icon, so the controller has to switch both.
        words->SetActive(false);
        auto* controller = button->AddComponent<DeviceContentController>();
        if (c.text) controller->watchAdWithText = words;
        if (c.icon) controller->watchAdIcon = icon;
        // An unassigned icon is out of the controller's reach, so the test hides it itself and
        // then only checks that it stays hidden.
        if (!c.icon) icon->SetActive(false);
        engine.Frame(1.0 / 60.0);
        EXPECT_EQ(words->activeSelf(), c.textShown) << c.text << c.icon;
        EXPECT_EQ(icon->activeSelf(), c.iconShown) << c.text << c.icon;
    }
}

}  // namespace
}  // namespace dashvale::testing
