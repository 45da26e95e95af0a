/*
 * Loads the real game scene by name and checks what start-up makes of a save file: the level
 * reached, the main menu, and which counters show once a race begins. Each test writes the save
 * first, loads the scene and then runs a few frames, since the checks read the results from
 * Var::gameSaveData and the The globals. GameInitializer::initialized is static and reads true
 * once a load has settled, so it carries over from one load to the next.
 */
#include "content/GameSceneFixture.h"

#include "config/DashvaleInitializer.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "ui/CurrencyUI.h"
#include "ui/GameUI.h"
#include "ui/HudUI.h"
#include "ui/KeysUI.h"
#include "vehicles/GameCamera.h"

namespace dashvale {
namespace {

/// The real game scene, opened on its own as a developer does, then reloaded as after a race.
using BootScenesTest = testing::GameSceneTest;

TEST_F(BootScenesTest, TheGameSceneAloneLoadsTheSaveAndOpensTheMainMenuThroughEveryReload) {
    WriteFile(GameFile(), R"({"saveVersion": "0.3", "levelPack": {"overallLevel": 5}, "freshInstall": false})");
    engine.scenes().LoadScene("Game");
    Run(3);
    EXPECT_TRUE(GameInitializer::initialized);
    EXPECT_EQ(Var::gameSaveData.levelPack.overallLevel, 5);
    ASSERT_TRUE(The::gameLogic);
    EXPECT_EQ(The::gameLogic->CurrentGameState(), GameLogic::GameState::MainMenu);
    EXPECT_TRUE(The::gameUI);
    ASSERT_TRUE(The::camera);
    EXPECT_EQ(The::camera->state, GameLogic::GameState::MainMenu);

    // The address is kept for comparison alone, as the reload replaces the object it points to.
    const GameLogic* first = The::gameLogic.Get();
    The::gameLogic->RestartScene(0.0f);
    Run(3);
    EXPECT_NE(The::gameLogic.Get(), first);
    EXPECT_EQ(The::gameLogic->CurrentGameState(), GameLogic::GameState::MainMenu);
    EXPECT_EQ(engine.FindObjectsOfType<DashvaleInitializer>().size(), 1u) << "the reload's copy removed itself";
    EXPECT_EQ(Var::gameSaveData.levelPack.overallLevel, 5);
}

TEST_F(BootScenesTest, TheRaceStartShowsTheRaceCountersOnANormalLevelAndHidesTheWalletOnTheBonusLevel) {
    const struct {
        bool bonusLevel;
        bool walletShown, keysShown, progressShown;
    } cases[] = {{false, true, true, true}, {true, false, false, false}};
    for (const auto& c : cases) {
        WriteFile(GameFile(), c.bonusLevel ? R"({"saveVersion": "0.3", "transitionLevelActive": true})"
                                           : R"({"saveVersion": "0.3"})");
        // The first case leaves this flag set, so it is cleared for the second load to start up
        // afresh with the save just written. The assertion on transitionLevelActive below confirms
        // that the new file was read.
        GameInitializer::initialized = false;
        engine.scenes().LoadScene("Game");
        Run(3);
        ASSERT_EQ(Var::gameSaveData.transitionLevelActive, c.bonusLevel);
        The::gameLogic->StartGame();
        Run(2);
        const GameUI& ui = *The::gameUI;
        EXPECT_EQ(ui.currency->gameObject()->activeSelf(), c.walletShown) << "bonus " << c.bonusLevel;
        EXPECT_EQ(ui.keys->gameObject()->activeSelf(), c.keysShown) << "bonus " << c.bonusLevel;
        EXPECT_EQ(ui.hud->progressBarObject->activeSelf(), c.progressShown) << "bonus " << c.bonusLevel;
    }
}

}  // namespace
}  // namespace dashvale
