/*
 * Runs races in the real game scene to check rules that join separate systems: save progress,
 * payment, environments, the vehicle catalogue, props and the camera. A test puts its starting
 * state in the save file or the tuning, calls OpenGame to reach the main menu, and then starts or
 * wins a race. The results are read from Var::gameSaveData and the The globals. Both the save and
 * the tuning have to be set before OpenGame.
 */
#include "catalogue/ResourceManager.h"
#include "config/DashvaleInitializer.h"
#include "content/GameSceneFixture.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Transform.h"
#include "korvel/render/RenderSystem.h"
#include "props/Prop.h"
#include "racers/Player.h"
#include "track/Track.h"
#include "vehicles/GameCamera.h"
#include "world/World.h"

namespace dashvale {
namespace {

/// The real game scene, built by the game's own scene builder in a headless engine with a renderer, so every
/// rule that reads another system reads the system the game wires, not a fake.
class GameSceneLinksTest : public testing::GameSceneTest {
protected:
    void OpenGame() {
        // Cleared on each call, so a test may open the game several times and have start-up run
        // again on the save as it then stands.
        GameInitializer::initialized = false;
        engine.scenes().LoadScene("Game");
        Run(3);
        ASSERT_TRUE(The::gameLogic);
        ASSERT_EQ(The::gameLogic->CurrentGameState(), GameLogic::GameState::MainMenu);
    }
    /// Starts the race and carries the player over the finish line in first place, as a won race ends.
    void WinRace() {
        The::gameLogic->StartGame();
        Run(30);
        Player& player = *The::player;
        // First place is set by hand before the line is crossed, so the result doesn't depend on
        // how the other racers did in the 30 frames before. The 30 frames after it give the game
        // time to reach LevelComplete.
        player.SetRacePosition(1, true);
        player.CrossFinishline();
        Run(30);
        ASSERT_EQ(The::gameLogic->CurrentGameState(), GameLogic::GameState::LevelComplete);
    }

    // Built on the fixture's engine, which belongs to the base class and so is constructed before
    // the renderer and destroyed after it.
    korvel::RenderSystem renderer{engine, nullptr};
};

TEST_F(GameSceneLinksTest, EverySaveLinkIsWiredWhenTheGameSceneStarts) {
    EXPECT_TRUE(Var::links.Unwired().empty());
    OpenGame();
    EXPECT_FALSE(log.Contains(korvel::LogLevel::Error, "nobody wired"));
}

TEST_F(GameSceneLinksTest, EffectsRangeFollowsTheGameCameraDuringARace) {
    OpenGame();
    The::gameLogic->StartGame();
    Run(60);
    // Taken after 60 frames of racing, so the range is measured from where the camera is now. The
    // points at 299 and 301 units along x pin the limit between those two distances.
    const korvel::Vector3 camera = The::camera->transform()->position();
    const struct {
        float distance;
        bool within;
    } cases[] = {{0.0f, true}, {299.0f, true}, {301.0f, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(Var::WithinEffectsRange(camera + korvel::Vector3(c.distance, 0.0f, 0.0f)), c.within)
            << c.distance << " from the camera";
    }
    EXPECT_TRUE(Var::WithinEffectsRange(The::player->transform()->position())) << "the player is in range";
}

TEST_F(GameSceneLinksTest, AFreshSaveRacesTheThreeTutorialLevelsInOrderAndIsPaidForEach) {
    const float tutorialCoins = tuning.config.tutorialCoins;
    const int tutorials = 3;
    for (int race = 0; race < tutorials; ++race) {
        OpenGame();
        ASSERT_EQ(The::resources->GetTutorialLevels().size(), static_cast<std::size_t>(tutorials));
        const Var::LevelPack& pack = Var::gameSaveData.levelPack;
        ASSERT_FALSE(pack.allTutorialsFinished) << "before race " << race;
        // The level counts finished tutorials: it reads 0, 1 and 2 before the three races and 3
        // after the last one, which is also when allTutorialsFinished turns true.
        EXPECT_EQ(pack.tutorialLevel, race);
        EXPECT_EQ(The::gameLogic->tutorial, race == 0) << "only the first is the practice race";
        WinRace();
    }
    const Var::LevelPack& pack = Var::gameSaveData.levelPack;
    EXPECT_TRUE(pack.allTutorialsFinished);
    EXPECT_EQ(pack.tutorialLevel, tutorials);
    // The total must be exactly three payments, so any other coins earned on the way would fail
    // this: with tutorialCoins at 100 the balance has to be 300.
    EXPECT_DOUBLE_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Coins), static_cast<double>(tutorialCoins) * tutorials);
}

TEST_F(GameSceneLinksTest, WinningTheBonusLevelMovesOnToTheNextEnvironment) {
    // The save stands on the bonus level at stage 2 of environment 0. Winning must raise the
    // environment to 1, put the stage back to 0 and clear the bonus flag. The size check below
    // makes sure that there is an environment 1 to move to.
    WriteFile(GameFile(), R"({"saveVersion": "0.3", "freshInstall": false, "transitionLevelActive": true,
        "environmentId": 0, "environmentStageId": 2,
        "levelPack": {"overallLevel": 8, "basicLevel": 5, "allTutorialsFinished": true, "tutorialLevel": 3}})");
    OpenGame();
    ASSERT_GT(The::resources->environments.size(), 1u);
    WinRace();
    EXPECT_EQ(Var::gameSaveData.environmentId, 1);
    EXPECT_EQ(Var::gameSaveData.environmentStageId, 0);
    EXPECT_FALSE(Var::gameSaveData.transitionLevelActive);
}

TEST_F(GameSceneLinksTest, AStartVehicleOfTheCatalogueIsGranted) {
    tuning.config.startVehicle = "Kart";
    OpenGame();
    EXPECT_NE(std::ranges::find(Var::gameSaveData.unlockedVehicles, "Kart"), Var::gameSaveData.unlockedVehicles.end());
}

TEST_F(GameSceneLinksTest, BreakingAHeavyPropShakesTheChaseCamera) {
    WriteFile(GameFile(), R"({"saveVersion": "0.3", "freshInstall": false,
        "levelPack": {"overallLevel": 6, "basicLevel": 3, "allTutorialsFinished": true, "tutorialLevel": 3}})");
    OpenGame();
    Prop* heavy = nullptr;
    for (Prop* prop : engine.FindObjectsOfType<Prop>(true)) {
        // Any prop with this flag will do, and the last one found is kept.
        if (prop->shakeCameraOnBreak) heavy = prop;
    }
    ASSERT_NE(heavy, nullptr) << "the track has a heavy prop";
    The::gameLogic->StartGame();
    Run(2);
    GameCamera& camera = *The::camera;
    // The camera must be still beforehand, or the check at the end would prove nothing. No frame
    // runs between the break and that check, so the shake has to start within Break itself.
    ASSERT_FALSE(camera.shakeSequence.IsRunning());
    heavy->Break(korvel::Vector3(0.0f, 0.0f, 5.0f), korvel::Ref<Pawn>(The::player.Get()));
    EXPECT_TRUE(camera.shakeSequence.IsRunning());
}

}  // namespace
}  // namespace dashvale
