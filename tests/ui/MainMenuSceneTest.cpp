#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "accessibility/AccessibilityScreen.h"
#include "korvel/core/GameObject.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Text.h"
#include "shop/MainMenuShopEntries.h"
#include "shop/SkinAttentionButton.h"
#include "startup/GameInitializer.h"
#include "ui/CurrencyUI.h"
#include "ui/EnvironmentProgressionHudUI.h"
#include "ui/HudUI.h"
#include "ui/KeysUI.h"
#include "ui/MainMenu.h"
#include "ui/MenuSceneFixture.h"
#include "ui/OptionsScreen.h"
#include "ui/RateUsScreen.h"

namespace dashvale::testing {
namespace {

/// What the main menu puts before the player, read off the real game scene: every button that shows (on any
/// screen), every screen that is open and the widgets the opening rules switch.
struct MenuView {
    std::set<std::string> buttons;
    std::set<std::string> openScreens;
    bool currency = false;
    bool hint = false;
    bool upgrades = false;
    bool skinOffer = false;
    bool levelBar = false;  ///< the environment's stages with the level's caption
    std::string levelCaption;
    bool raceHud = false;  ///< the race's progress bar or place
    bool keys = false;
};

bool Shows(const korvel::Component* part) { return part && part->gameObject()->activeInHierarchy(); }
bool Shows(const korvel::GameObject* part) { return part && part->activeInHierarchy(); }

std::string Names(const std::set<std::string>& names) {
    std::string all;
    for (const std::string& name : names) all += (all.empty() ? "" : ", ") + name;
    return "{" + all + "}";
}

class MainMenuSceneTest : public MenuSceneTest {
protected:
    MenuView Look() {
        MenuView view;
        GameUI& ui = *The::gameUI;
        for (const korvel::Button* button : ui.GetComponentsInChildren<korvel::Button>()) {
            if (button->isActiveAndEnabled()) view.buttons.insert(button->gameObject()->name);
        }
        for (const korvel::Ref<MenuScreen>& screen : MenuScreen::screens) {
            if (screen && screen->open) view.openScreens.insert(screen->gameObject()->name);
        }
        const MainMenu& menu = Screen<MainMenu>();
        view.currency = Shows(ui.currency.Get());
        view.hint = Shows(menu.tutorialHint.Get());
        view.upgrades = Shows(menu.advancedContent.Get());
        view.skinOffer = Shows(menu.GetComponent<MainMenuShopEntries>()->skinAttentionButton.Get());
        const EnvironmentProgressionHudUI* bar = ui.environmentProgressionHud.Get();
        view.levelBar = Shows(bar);
        if (view.levelBar && Shows(bar->levelText.Get())) view.levelCaption = bar->levelText->text;
        view.raceHud = Shows(ui.hud->progressBarObject.Get()) || Shows(ui.hud->placeText.Get());
        view.keys = Shows(ui.keys.Get());
        return view;
    }
};

TEST_F(MainMenuSceneTest, TheMenuShowsWhatTheLevelCountersAllowAndNothingMore) {
    const struct Case {
        const char* who;
        const char* save;
        std::set<std::string> buttons;
        bool currency, hint, upgrades, levelBar;
        const char* levelCaption;
    } cases[] = {
        // Before the practice race is won: only the way into it, with the hint; nothing to spend or set.
        {"a first launch", "", {"Play"}, false, true, false, false, ""},
        {"a player who lost the practice race",
         R"({"saveVersion": "0.3", "levelPack": {"overallLevel": 0, "tutorialLevel": 0}, "freshInstall": false})",
         {"Play"}, false, true, false, false, ""},
        // The practice race won: settings, shop and the wallet with its way to more coins; the upgrades wait
        // for the advanced menu's level.
        {"a player on level 2", kPastPractice, {"Play", "Settings", "Shop", "Add"}, true, true, false, true, "LEVEL 2"},
        // A bonus level: no wallet, no shop, no offer, no upgrades, no stages to show, and no hint this far on.
        {"a player on a bonus level",
         R"({"saveVersion": "0.3", "freshInstall": false, "transitionLevelActive": true, "showedRateUs": true,
             "levelPack": {"overallLevel": 8, "basicLevel": 5, "allTutorialsFinished": true, "tutorialLevel": 3}})",
         {"Play", "Settings"}, false, false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        // Each case from its own launch: the save is read afresh.
        std::filesystem::remove(GameFile());
        Var::gameSaveData = Var::GameSaveData();
        GameInitializer::initialized = false;
        StartGame(c.save);
        RunSeconds(1.0);  // the menu's opening animation and the world's set-up are over
        ASSERT_EQ(The::gameLogic->CurrentGameState(), GameLogic::GameState::MainMenu);
        const MenuView view = Look();
        EXPECT_EQ(view.buttons, c.buttons) << "buttons shown: " << Names(view.buttons);
        EXPECT_EQ(view.openScreens, std::set<std::string>{"MainMenu"}) << "screens open: " << Names(view.openScreens);
        EXPECT_EQ(view.currency, c.currency) << "the currency counter";
        EXPECT_EQ(view.hint, c.hint) << "the hint";
        EXPECT_EQ(view.upgrades, c.upgrades) << "the upgrades";
        EXPECT_FALSE(view.skinOffer) << "the skin offer waits for the advanced menu's level";
        EXPECT_EQ(view.levelBar, c.levelBar) << "the level's progress bar";
        EXPECT_EQ(view.levelCaption, c.levelCaption);
        EXPECT_FALSE(view.raceHud) << "the race's progress and place";
        EXPECT_FALSE(view.keys) << "the key counter";
    }
}

TEST_F(MainMenuSceneTest, TheOptionsAndTheirAccessibilityPageKeepTheWalletAwayHoweverTheyAreReached) {
    StartGame(kPastPractice);
    const struct {
        const char* page;
        MenuScreen* (*open)();
    } pages[] = {
        {"options", [] { return MenuScreen::Open(MenuScreen::FindMenuScreen<OptionsScreen>(), true); }},
        {"accessibility", [] { return static_cast<MenuScreen*>(AccessibilityScreen::Show()); }},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.page);
        MenuScreen::Open(&Screen<MainMenu>(), true);
        RunSeconds(0.5);
        ASSERT_TRUE(Look().currency) << "the main menu shows the wallet";
        MenuScreen* opened = page.open();
        ASSERT_NE(opened, nullptr);
        RunSeconds(0.5);
        EXPECT_TRUE(opened->open);
        EXPECT_FALSE(Look().currency);
    }
}

}  // namespace
}  // namespace dashvale::testing
