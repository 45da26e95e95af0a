/*
 * Feeds command lines to the developer console in a real game scene and checks what they change:
 * the number of scene loads, the save file on disk, the HUD text and the open screens. The console
 * fixture registers the game's commands once the menu fixture has set up the engine and data
 * folder. Tests that need a loaded save call StartGame first, then step frames so that the effect
 * of a command can happen. The level arithmetic is checked separately, by calling LevelJump on the
 * save record without a console.
 */
#include "devtools/GameCommands.h"

#include <gtest/gtest.h>

#include "devtools/DeveloperConsole.h"
#include "devtools/LevelJump.h"
#include "korvel/core/GameObject.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Text.h"
#include "save/SaveFixture.h"
#include "ui/EnvironmentProgressionHudUI.h"
#include "ui/MenuSceneFixture.h"
#include "ui/OptionsScreen.h"

namespace dashvale::testing {
namespace {

/// The real game scene with the console and the game's commands, as a headless run has them.
class GameCommandsTest : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        devtools::AddGameCommands(console);
    }

    // Declared before the console, which takes its address: members are built in this order and
    // destroyed in reverse, so the console never outlives the renderer it points to.
    korvel::RenderSystem renderer{engine, nullptr};
    devtools::DeveloperConsole console{engine, &renderer, folder / "screenshots"};
};

TEST_F(GameCommandsTest, MapPlaysTheLevelOfThatNumber) {
    StartGame(kPastPractice);
    // Counted after the start-up, so that only the load caused by the command makes the difference
    // of one.
    const int loads = engine.scenes().loadCount();
    ASSERT_TRUE(console.Execute("map 8"));
    RunSeconds(0.5);
    EXPECT_EQ(engine.scenes().loadCount(), loads + 1);
    // The command counts levels from 1 and the save from 0: "map 8" is stored as 7, and the HUD
    // shows it as LEVEL 8 again.
    EXPECT_EQ(ReadJson(GameFile())["levelPack"]["overallLevel"], 7) << "stored: a crash after it keeps the level";
    EXPECT_EQ(The::gameUI->environmentProgressionHud->levelText->text, "LEVEL 8");
    EXPECT_EQ(The::gameLogic->CurrentGameState(), GameLogic::GameState::MainMenu);
}

TEST_F(GameCommandsTest, MapWithABadNumberSaysSoAndChangesNothing) {
    StartGame(kPastPractice);
    const std::string save = ReadFile(GameFile());
    const int level = Var::gameSaveData.levelPack.overallLevel;
    const int loads = engine.scenes().loadCount();
    // 99999999999 does not fit a 32-bit int, but 1000002 does and must be refused too, so the
    // command needs an upper limit of its own beyond what parsing rejects.
    for (const char* line : {"map", "map 0", "map -3", "map three", "map 2.5", "map 99999999999", "map 1000002",
                             "map 2 3", "map 0x10"}) {
        EXPECT_FALSE(console.Execute(line)) << line;
        EXPECT_EQ(console.history().back().kind, devtools::DeveloperConsole::Line::Kind::Error) << line;
        // Frames pass before the count is compared, so a load put off to a later frame would be
        // noticed as well.
        RunSeconds(0.1);
        EXPECT_EQ(engine.scenes().loadCount(), loads) << line;
        EXPECT_EQ(Var::gameSaveData.levelPack.overallLevel, level) << line;
        EXPECT_EQ(ReadFile(GameFile()), save) << line;
    }
}

TEST_F(GameCommandsTest, MapWaitsUntilThePlayersSaveIsLoaded) {
    // The file exists but StartGame has not run, so the progress in it is not yet in memory. A
    // jump that saved now would write over it.
    WriteFile(GameFile(), kPastPractice);
    const std::string save = ReadFile(GameFile());
    EXPECT_FALSE(console.Execute("map 4")) << "before the start-up has read the save";
    EXPECT_EQ(ReadFile(GameFile()), save);
}

TEST_F(GameCommandsTest, OpenAndDebugReachTheScreensOfTheScene) {
    StartGame(kPastPractice);
    EXPECT_TRUE(console.Execute("open OptionsScreen"));
    RunSeconds(0.5);
    EXPECT_TRUE(Screen<OptionsScreen>().open);
    EXPECT_FALSE(console.Execute("open NoSuchScreen"));

    EXPECT_TRUE(console.Execute("debug coins"));
    EXPECT_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Coins), 1000.0);
    EXPECT_FALSE(console.Execute("debug nothing"));
    EXPECT_FALSE(console.Execute("levelshots 3")) << "headless: nothing to photograph";
    EXPECT_FALSE(LevelScreenShots::takingScreenShots);
}

TEST_F(GameCommandsTest, FiveQuickTapsOnTheOptionsVersionOpenTheDeveloperMenu) {
    StartGame(kPastPractice);
    MenuScreen::Open(&Screen<OptionsScreen>(), true);
    RunSeconds(0.5);
    korvel::Button* spot = nullptr;
    for (korvel::Button* button : Screen<OptionsScreen>().GetComponentsInChildren<korvel::Button>()) {
        if (button->gameObject()->name == "Secret") spot = button;
    }
    ASSERT_NE(spot, nullptr);
    // The menu is checked as closed before each tap, the last one included, so it must open on
    // exactly the final tap and not sooner.
    for (int tap = 1; tap <= devtools::SecretMenu::TAPS_TO_OPEN; ++tap) {
        EXPECT_FALSE(console.secretMenu().IsOpen()) << tap;
        Click(*spot);
    }
    EXPECT_TRUE(console.secretMenu().IsOpen());
}

class LevelJumpTest : public SaveTest {};

TEST_F(LevelJumpTest, ALevelIsReachedThroughTheTutorialsThenStageByStage) {
    Var::links.tutorialLevelCount = [] { return 3; };
    Var::links.catalogueEnvironmentCount = [] { return 2; };
    tuning.config.environmentStageCount = 3;
    // Stages follow the overall level. With 3 stages and 2 environments, level 7 is 2 * 3 + 1:
    // stage 1 of environment 2, which wraps to 0. Its basic level is 7 - 3 tutorials = 4. A
    // negative level counts as 0.
    const struct {
        int level;
        int tutorialLevel;
        bool allTutorialsFinished;
        int basicLevel, environmentId, environmentStageId;
    } cases[] = {{0, 0, false, 0, 0, 0}, {2, 2, false, 0, 0, 2}, {3, 3, true, 0, 1, 0},
                 {7, 3, true, 4, 0, 1},  {-5, 0, false, 0, 0, 0}};
    for (const auto& c : cases) {
        Var::gameSaveData = Var::GameSaveData();
        // Set beforehand so that the last check proves the jump clears it.
        Var::gameSaveData.transitionLevelActive = true;
        devtools::LevelJump::DescribeReachedLevel(c.level);
        const Var::GameSaveData& save = Var::gameSaveData;
        EXPECT_EQ(save.levelPack.overallLevel, std::max(c.level, 0)) << c.level;
        EXPECT_EQ(save.levelPack.tutorialLevel, c.tutorialLevel) << c.level;
        EXPECT_EQ(save.levelPack.allTutorialsFinished, c.allTutorialsFinished) << c.level;
        EXPECT_EQ(save.levelPack.basicLevel, c.basicLevel) << c.level;
        EXPECT_EQ(save.environmentId, c.environmentId) << c.level;
        EXPECT_EQ(save.environmentStageId, c.environmentStageId) << c.level;
        EXPECT_FALSE(save.transitionLevelActive) << c.level;
    }
}

}  // namespace
}  // namespace dashvale::testing
